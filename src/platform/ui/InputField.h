#pragma once
// InputField: a single-line text entry. A click focuses it; while focused, typed text (from the
// input layer, through InputField::Focused()) is appended up to characterLimit, Backspace
// removes the last character and Enter (or losing focus) ends the edit. The text label shows the
// text, the placeholder shows while it is empty.

#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    /// Raised with the text after every change by typing or SetText.
    Event<const std::string&> onValueChanged;
    /// Raised with the text when editing ends.
    Event<const std::string&> onEndEdit;
    Ref<Text> textComponent;  ///< shows the text
    Ref<Graphic> placeholder; ///< active while the text is empty
    int characterLimit = 0;   ///< in characters (code points); 0 = no limit

    const std::string& text() const { return text_; }
    /// Replaces the text (cut to the limit); notifies when it changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    /// True while this field takes keyboard input.
    bool isFocused() const;
    /// Focuses this field (the previous one ends its edit).
    void ActivateInputField();
    /// Ends the edit (raises onEndEdit) and gives up focus.
    void DeactivateInputField();
    /// The focused field, or null.
    static InputField* Focused();

    /// Input layer: text typed this frame (UTF-8).
    void AppendText(std::string_view utf8);
    /// Input layer: the Backspace key.
    void Backspace();
    /// Input layer: the Enter key.
    void Submit();

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(std::string text, bool notify);
    void UpdateLabel();
    std::string text_;
};

} // namespace platform
