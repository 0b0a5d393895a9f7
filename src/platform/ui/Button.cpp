/*
 * Turns a left click into onClick, through the interactable check in Press.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    Press();
}

} // namespace platform
