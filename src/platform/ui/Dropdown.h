#pragma once
// Dropdown: a button showing the chosen option (text and image) that opens a list of every
// option in a popup above everything (its own canvas, sorting order 30000, with a screen-wide
// blocker that closes it). Choosing an item sets value and raises onValueChanged.

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Sprite.h"

namespace platform {

class Text;
class UiImage;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    /// One choice.
    struct OptionData {
        std::string text;
        Sprite image; ///< may be empty
    };

    /// Raised with the new index whenever value changes (not by SetValueWithoutNotify).
    Event<int> onValueChanged;
    Ref<Text> captionText;     ///< shows the chosen option's text
    Ref<UiImage> captionImage; ///< shows the chosen option's image (hidden without one)
    float itemHeight = 60.0f;  ///< list row height, UI units
    int itemFontSize = 32;
    std::string itemFont = "NotoSans-Regular.ttf";
    Color itemTextColor = {0.12f, 0.16f, 0.22f, 1.0f}; ///< dark, for the white list panel

    const std::vector<OptionData>& options() const { return options_; }
    /// Appends options.
    void AddOptions(std::vector<OptionData> options);
    /// Removes every option (value becomes 0).
    void ClearOptions();
    int value() const { return value_; }
    /// Chooses an option (clamped); notifies when it changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    /// Shows the caption for the current value.
    void RefreshShownValue();

    /// Opens the list popup.
    void Show();
    /// Closes it.
    void Hide();
    /// True while the list is open.
    bool IsExpanded() const { return static_cast<bool>(list_); }
    /// The open list's root node (null when closed); its item buttons are its descendants.
    Node* listRoot() const { return list_.Get(); }

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int index, bool notify);
    void BuildItem(Node& content, int index, float top, float width);
    std::vector<OptionData> options_;
    int value_ = 0;
    Ref<Node> list_;
    std::vector<Subscription> keepAlive_; ///< the open list's item handlers
};

} // namespace platform
