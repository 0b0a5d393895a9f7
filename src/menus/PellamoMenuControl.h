#pragma once
// PellamoMenuControl: the puzzle menu's grid. It sits on the scroll view's content, builds the
// tiles of the current view, fades between views, keeps a scroll offset per view and remembers
// the view for the life of the process, so the menu reopens where the player left it.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "menus/MenuState.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class CanvasGroup;
class Node;
class ScrollRect;
} // namespace platform

namespace pellamo {

class PellamoMenuItem;
class TextTruncator;

class PellamoMenuControl : public platform::Component {
public:
    /// Makes one tile under `content` (the scene's item template); answers its menu item.
    using ItemTemplate = std::function<PellamoMenuItem&(platform::Node& content)>;

    /// Length of each half of a view fade, in seconds of scaled time.
    static constexpr float kFadeTime = 0.2f;
    /// Number of puzzles the Discover view shows, the puzzle of the day included.
    static constexpr int kDiscoverCount = 40;

    // ----- process-wide state (kept across scenes, reset with the process state) -----
    /// The view shown.
    static MenuState& menuState();
    /// The view whose scroll offset was saved last.
    static MenuState& savedMenuState();
    /// The saved vertical scroll offset of each view, indexed by MenuState.
    static std::array<float, kMenuStateCount>& scrollPositions();
    /// The most recently created control (empty once it is gone).
    static platform::Ref<PellamoMenuControl> instance();

    // ----- scene data -----
    /// The header text (a truncating label).
    platform::Ref<TextTruncator> labelHeader;
    /// The header's back button; shown only in the CurrentCategory view.
    platform::Ref<platform::Node> buttonBack;
    /// Shown in the My Puzzles view while it has no tiles.
    platform::Ref<platform::Node> Start_Puzzle_Message;
    /// Makes the tiles.
    ItemTemplate itemTemplate;
    /// Makes the "add a photo" tile that opens My Puzzles (none: My Puzzles starts with puzzles).
    std::function<void(platform::Node& content)> addPhotoTemplate;
    /// Raised after the fade-out, when a new view is about to be built.
    platform::Event<> onMenuChanged;
    /// The scroll view the control sits in and the opacity group on the control (found at creation).
    platform::Ref<platform::ScrollRect> scrollRect;
    platform::Ref<platform::CanvasGroup> canvasGroup;

    /// Switches to view `state` (nothing happens for the current view unless `force`), fading
    /// the grid out and in and restoring or resetting the scroll offset.
    void SetMenuState(MenuState state, bool force);
    /// The header back button's action (also Back in a category): back to the categories.
    void OnButtonBackPressed();
    /// A category tile was chosen: show the current category.
    void OnClickCategoryMenuItem();
    /// A large button chose `state`: plays the switch sound when the view changes, then switches.
    void OnLargeButtonPressed(MenuState state);
    /// Remembers the current view's scroll offset (and that it was the last one saved).
    void SaveScrollPosition();
    /// Puts the current view's saved offset back and stops the glide.
    void RestoreScrollPosition();
    /// Scrolls to the top and stops the glide.
    void ResetScrollPosition();
    /// Shows `text` in the header and shows or hides the back button.
    void SetHeader(const std::string& text, bool isBackButtonEnabled);
    /// Builds the tiles and header of the current view.
    void LoadMenuItems();
    /// Removes every tile and empties the header.
    void ClearMenuItems();
    /// Shows the header and tile labels in the current language (the language-changed hook).
    void Localize();
    /// True while a view fade runs (the grid ignores input then).
    bool IsFading() const;
    /// The puzzle ids of a My Puzzles view in tile order (empty in every other view): the order
    /// Next follows for a puzzle opened here.
    const std::vector<std::string>& NextPuzzleOrder() const { return nextPuzzleOrder_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    platform::Sequence FadeAndLoad(bool restore);
    void InitView();
    bool ShowViewHeader();
    void AddItems();
    void AddDiscoverItems(const std::function<PellamoMenuItem&()>& make);
    void AddMyPuzzles();
    void PlaceStartMessage(bool belowFirstRow);
    void SetFadeStep(float alpha, bool interactive);
    void UpdateBackKeyHandler(bool wanted);

    platform::SequenceHandle fade_;
    platform::Ref<platform::Node> backKeyHandler_;
    platform::Subscription languageChanged_;
    platform::Subscription photoAdded_;
    struct Pose {
        platform::Vector2 anchorMin, anchorMax, pivot, position;
    };
    std::optional<Pose> startMessagePose_; ///< the message's own place, kept while it is moved
    std::vector<std::string> nextPuzzleOrder_;
};

} // namespace pellamo
