#pragma once
// PellamoMenuItem: one tile of the puzzle menu, a category or a puzzle. Its picture is loaded
// only once the tile has been visible in its scroll view's viewport, and then stays; a puzzle
// tile shows its progress record (pieces badge, star, progress bar), a category tile its name
// and completion badge. Tapping it opens the category or makes the puzzle current and leaves for
// the difficulty scene.

#include <optional>
#include <string>

#include "access/IAccessibleName.h"
#include "catalogue/PuzzleCategory.h"
#include "catalogue/PuzzleInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "shell/IDescribeState.h"

namespace platform {
class Button;
class Node;
class RawImage;
class ScrollRect;
class Slider;
class Text;
} // namespace platform

namespace pellamo {

class PellamoMenuControl;
class ShowCategoryProgress;

class PellamoMenuItem : public platform::Component, public IDescribeState, public IAccessibleName {
public:
    /// The picture's or the category's name (with "today" for the puzzle of the day).
    std::string AccessibleName() const override;
    /// Scene data: the picture.
    platform::Ref<platform::RawImage> rawImage;
    /// Scene data: the category name label (category tiles only).
    platform::Ref<platform::Text> label;
    /// Scene data: the area holding the label; shown for category tiles only.
    platform::Ref<platform::Node> labelPlaceholder;
    /// Scene data: the pieces badge and its text.
    platform::Ref<platform::Node> puzzlePiecesIcon;
    platform::Ref<platform::Text> puzzlePiecesText;
    /// Scene data: the star of a completed puzzle.
    platform::Ref<platform::Node> puzzlePiecesStar;
    /// Scene data: the bar of a puzzle in progress.
    platform::Ref<platform::Slider> progressSlider;
    /// Scene data: the category completion badge.
    platform::Ref<ShowCategoryProgress> categoryProgress;
    /// Scene data: the tile's button (its click runs OnMenuItemClicked).
    platform::Ref<platform::Button> button;
    /// Scene data: the "today" badge of the puzzle of the day.
    platform::Ref<platform::Node> dailyBadge;
    /// Scene data: the streak part of that badge (hidden while there is no streak) and its number.
    platform::Ref<platform::Node> dailyStreak;
    platform::Ref<platform::Text> dailyStreakText;

    /// True for a category tile.
    bool isCategoryItem = false;
    /// True for the tile of the puzzle of the day.
    bool isPuzzleOfTheDay = false;
    /// What a category tile shows.
    PuzzleCategory category;
    /// What a puzzle tile shows.
    std::optional<PuzzleInfo> puzzleInfo;
    /// Resource path of the picture.
    std::string resImagePath;
    /// True once the picture load has run (found or not).
    bool isImageLoaded = false;
    /// The viewport and scroll view the tile is seen through (found on its first frame).
    platform::Ref<platform::Node> viewport;
    platform::Ref<platform::ScrollRect> scrollRect;

    /// Makes this a tile of `category`, opened through `control`.
    void InitCategoryMenuItem(const PuzzleCategory& category, PellamoMenuControl& control);
    /// Makes this a tile of `puzzle`, whose click goes through `control`.
    void InitPuzzleMenuItem(const PuzzleInfo& puzzle, PellamoMenuControl& control);
    /// Marks the puzzle tile as the puzzle of the day (or not): shows the badge and the streak.
    void SetPuzzleOfTheDay(bool daily);
    /// The tile's button action: open the category, or choose the puzzle and leave the menu (with
    /// a server, the puzzle of the day opens everyone's daily room and its board instead).
    void OnMenuItemClicked();
    /// Loads the picture when the tile is visible and has not loaded it yet.
    void LoadImageIfVisible();
    /// True when the tile's world rectangle overlaps its viewport's (strictly, on both axes).
    bool IsVisible() const;
    /// Shows the puzzle's progress record on the badge, star and bar (all hidden without one).
    void ShowPuzzleProgress();
    /// Shows the category's name in the current language (puzzle tiles have no label).
    void LocalizeLabel();
    /// The category's name in the current language, or its own name while the table lacks it.
    static std::string DisplayName(const PuzzleCategory& category);
    /// Adds `tile` {category, id, categoryName, progress, loaded}, plus daily and streak on the
    /// puzzle of the day, and `own` true for the player's photos and their category.
    void DescribeState(nlohmann::ordered_json& node) const override;

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowBestStars(bool finished);
    platform::Sequence FirstVisibilityTest();
    void LoadImage();
    /// Puts the tile's picture on it (from the shared thumbnail cache).
    void ApplyImage();
    /// Puts the picture on once the browser build has downloaded it.
    platform::Sequence ApplyImageWhenFetched();
    int Progress() const;
    void ShowDailyBadge();
    void PlayComparedDaily();

    platform::Ref<PellamoMenuControl> control_;
    bool dailyOpening_ = false; ///< the compared daily's room is being opened
    platform::Subscription clicked_;
    platform::Subscription scrolled_;
};

} // namespace pellamo
