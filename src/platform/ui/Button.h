#pragma once
// Button: raises onClick when clicked while interactable.

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Button : public Selectable, public IPointerClickHandler {
public:
    /// Raised on a click (press and release on the button) while interactable.
    Event<> onClick;

    /// Clicks it as a pointer would (ignored while not interactable).
    void Press();
    void OnPointerClick(PointerEventData& e) override;
};

} // namespace platform
