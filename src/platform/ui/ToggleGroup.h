#pragma once
// ToggleGroup: keeps at most one of its toggles on (exactly one unless allowSwitchOff).

#include <vector>

#include "platform/core/Component.h"

namespace platform {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false; ///< the on toggle may be clicked off, leaving none on

    /// Toggle use: joins or leaves the group.
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    /// Toggle use: `toggle` turned on; every other member turns off (with notification).
    void NotifyToggleOn(Toggle& toggle);
    /// True when any member is on.
    bool AnyTogglesOn() const;
    /// The first member that is on, or null.
    Toggle* ActiveToggle() const;

private:
    std::vector<Ref<Toggle>> toggles_;
};

} // namespace platform
