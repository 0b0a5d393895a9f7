/*
 * Keeps an on/off state, its check graphic and its group in step, with state changes from clicks
 * and callers going through Set.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/Node.h"
#include "platform/ui/ToggleGroup.h"

namespace platform {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

// The state is stored before the group and listeners hear of it, so they read the new value. Other
// members switch off, raising their own events, before this toggle's event, even when notify is
// false.
void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    isOn_ = on;
    UpdateGraphic();
    if (on && group_) group_->NotifyToggleOn(*this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.Get() == group) return;
    if (group_) group_->UnregisterToggle(*this);
    group_ = group;
    if (!group) return;
    group->RegisterToggle(*this);
    // A toggle that joins while on wins over the member that was on.
    if (isOn_) group->NotifyToggleOn(*this);
}

void Toggle::UpdateGraphic() {
    if (graphic) graphic->node().SetActive(isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    UpdateGraphic();
}

void Toggle::OnDestroy() {
    if (group_) group_->UnregisterToggle(*this);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    // Inside a group the one toggle that is on stays on unless the group allows none.
    if (isOn_ && group_ && !group_->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

} // namespace platform
