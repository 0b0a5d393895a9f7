/*
 * Holds the typed text and one shared focus reference that names the field receiving keyboard
 * input. Typing, Backspace and both setters end in Set, which trims the text, drops changes that
 * alter nothing, refreshes the label and placeholder, and only then notifies. Enter, disabling and
 * focusing another field end in DeactivateInputField, which raises onEndEdit.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Node.h"
#include "platform/core/ProcessLocal.h"
#include "platform/render/RichText.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {
Ref<InputField>& FocusedRef() {
    static ProcessLocal<Ref<InputField>> focused;
    return *focused;
}

// Cuts `text` to `limit` code points (0: no limit), never inside a character.
std::string CutToLimit(const std::string& text, int limit) {
    if (limit <= 0) return text;
    const std::u32string chars = RichText::DecodeUtf8(text);
    if (static_cast<int>(chars.size()) <= limit) return text;
    std::string out;
    for (int i = 0; i < limit; ++i) out += RichText::EncodeUtf8(chars[i]);
    return out;
}
} // namespace

void InputField::SetText(std::string text) {
    Set(std::move(text), true);
}
void InputField::SetTextWithoutNotify(std::string text) {
    Set(std::move(text), false);
}

void InputField::Set(std::string text, bool notify) {
    text = CutToLimit(text, characterLimit);
    // At a limit of 3, typing d after abc is cut back to abc, so no event is raised.
    if (text == text_) return;
    text_ = std::move(text);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
    if (textComponent) {
        textComponent->SetRichText(false); // typed text is shown as typed
        textComponent->SetText(text_);
    }
    if (placeholder) placeholder->node().SetActive(text_.empty());
}

bool InputField::isFocused() const {
    return FocusedRef().Get() == this;
}

InputField* InputField::Focused() {
    return FocusedRef().Get();
}

void InputField::ActivateInputField() {
    if (isFocused() || !IsInteractable()) return;
    if (InputField* previous = Focused()) previous->DeactivateInputField();
    FocusedRef() = this;
}

void InputField::DeactivateInputField() {
    if (!isFocused()) return;
    // Focus is released before the event, so a handler that ends the edit again returns early
    // instead of raising onEndEdit twice.
    FocusedRef().Reset();
    onEndEdit.Invoke(text_);
}

void InputField::AppendText(std::string_view utf8) {
    if (!isFocused() || utf8.empty()) return;
    // Multi-byte characters consist of bytes from 0x80 up, which the unsigned comparison lets
    // through; a signed char would read as negative and be dropped.
    std::string typed;
    // Line breaks and other control characters do not belong in a single-line field.
    for (char ch : utf8)
        if (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7f) typed += ch;
    SetText(text_ + typed);
}

void InputField::Backspace() {
    if (!isFocused() || text_.empty()) return;
    std::u32string chars = RichText::DecodeUtf8(text_);
    // Removes a whole code point; cutting the last byte could leave broken UTF-8.
    chars.pop_back();
    std::string out;
    for (char32_t c : chars) out += RichText::EncodeUtf8(c);
    SetText(std::move(out));
}

void InputField::Submit() {
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

} // namespace platform
