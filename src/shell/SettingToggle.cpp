/*
 * Runs the shared set-up of a setting's toggle once per instance, from Awake or Start as
 * InitAtAwake decides, then forwards each change to the derived class's Changed.
 */
#include "shell/SettingToggle.h"

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/ui/Toggle.h"
#include "shell/MySounds.h"

namespace pellamo {

void SettingToggle::Awake() {
    if (InitAtAwake()) Init();
}

void SettingToggle::Start() {
    if (!initialized_) Init();
}

void SettingToggle::Init() {
    // Set before the lookup, so a missing toggle found in Awake is not searched for and logged
    // again in Start.
    initialized_ = true;
    toggle = GetComponent<platform::Toggle>();
    if (!toggle) {
        platform::Log::Error("SettingToggle: no toggle on " + node().name());
        return;
    }
    toggle->SetIsOnWithoutNotify(Read());
    changed_ = toggle->onValueChanged.Subscribe([this](bool on) { Changed(on); });
}

void SettingToggle::PlayToggleSound() const {
    MySounds::PlayClip(toggleSound, toggleSoundId, 1.0f);
}

void SettingToggle::DescribeState(nlohmann::ordered_json& node) const {
    if (toggle) node["toggle"] = toggle->isOn();
}

} // namespace pellamo
