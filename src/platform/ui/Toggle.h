#pragma once
// Toggle: an on/off switch; a click flips it (within a group, a click on the on toggle does
// nothing unless the group allows switching off). The check graphic is shown while on.

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    /// Raised with the new state whenever isOn changes (not by SetIsOnWithoutNotify).
    Event<bool> onValueChanged;
    Ref<Graphic> graphic; ///< the check mark, active exactly while on

    bool isOn() const { return isOn_; }
    /// Sets the state; notifies and updates the group when it changes.
    void SetIsOn(bool on);
    /// Sets the state without raising onValueChanged.
    void SetIsOnWithoutNotify(bool on);
    /// Joins `group` (null leaves the current one).
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_.Get(); }

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void UpdateGraphic();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

} // namespace platform
