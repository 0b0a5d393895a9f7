/*
 * Turns two remembered flags into the button's look and decides whether its tween button takes
 * presses.
 */
#include "handling/PellamoButtonControl.h"

#include "platform/core/Node.h"
#include "platform/ui/Graphic.h"
#include "shell/MyTweenButton.h"

namespace pellamo {

void PellamoButtonControl::SetIsSelected(bool value) {
    if (selected_ == value) return;
    selected_ = value;
    if (buttonFrame) buttonFrame->SetActive(value);
}

void PellamoButtonControl::SetIsEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (buttonImage) {
        if (auto* image = buttonImage->GetComponent<platform::Graphic>())
            image->color = value ? colorEnabled : colorDisabled;
    }
    // Deselects only at the moment of disabling; SetIsSelected does not look at enabled_, so a
    // disabled button can still be selected afterwards, as the hint button's click does.
    if (!value) SetIsSelected(false);
    if (auto* tween = GetComponent<MyTweenButton>()) tween->SetEnabled(value || pressableWhileDisabled);
}

void PellamoButtonControl::DescribeState(nlohmann::ordered_json& node) const {
    node["boardButton"] = {{"enabled", IsEnabled()}, {"selected", IsSelected()}};
}

} // namespace pellamo
