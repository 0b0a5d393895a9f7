#pragma once
// SettingToggle: the common part of the toggles that edit one stored setting. On start (or at
// creation, when `initAtAwake`) it takes the toggle of its node, shows the stored value without
// a notification and only then listens, so the first state plays no sound and writes nothing.
// Each switch by the player hands the new state to Changed.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "shell/IDescribeState.h"

namespace platform {
class Toggle;
}

namespace pellamo {

class SettingToggle : public platform::Component, public IDescribeState {
public:
    /// Scene data: the clip played on a change (empty: the theme sound `toggleSoundId`).
    std::string toggleSound;
    std::string toggleSoundId = "Toggle";
    /// The toggle, taken from this node.
    platform::Ref<platform::Toggle> toggle;

    /// Adds "toggle": on/off to the automation dump.
    void DescribeState(nlohmann::ordered_json& node) const override;

protected:
    /// The stored state the toggle shows at first.
    virtual bool Read() const = 0;
    /// Stores `on`, plays the toggle sound and applies the change, in the control's own order.
    virtual void Changed(bool on) = 0;
    /// Whether the first state is shown at creation rather than on the first frame.
    virtual bool InitAtAwake() const { return false; }

    void Awake() override;
    void Start() override;
    void PlayToggleSound() const;

private:
    void Init();
    platform::Subscription changed_;
    bool initialized_ = false;
};

} // namespace pellamo
