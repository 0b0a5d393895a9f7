#include "shell/MyToggle.h"

#include "handling/ThemeSoundStandIn.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/ui/Toggle.h"

namespace pellamo {

void MyToggle::Start() {
    toggle = GetComponent<platform::Toggle>();
    if (!toggle) {
        platform::Log::Error("MyToggle: no toggle on " + node().name());
        return;
    }
    ShowLook(toggle->isOn());
    changed_ = toggle->onValueChanged.Subscribe([this](bool on) { OnToggleChanged(on); });
    isInitialized = true;
}

void MyToggle::ShowLook(bool on) {
    if (isOnLook) isOnLook->SetActive(on);
    if (isOffLook) isOffLook->SetActive(!on);
}

void MyToggle::OnToggleChanged(bool on) {
    ShowLook(on);
    ThemeSoundStandIn::PlayClip(toggleSound, toggleSoundId, 1.0f);
}

} // namespace pellamo
