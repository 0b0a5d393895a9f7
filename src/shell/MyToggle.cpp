/*
 * Mirrors a toggle's value in two nodes. Start shows the current look before it subscribes, and
 * ShowLook plays nothing, so sound comes from OnToggleChanged alone. Without a toggle, both looks
 * stay untouched and `isInitialized` stays false.
 */
#include "shell/MyToggle.h"

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/ui/Toggle.h"
#include "shell/MySounds.h"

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
    MySounds::PlayClip(toggleSound, toggleSoundId, 1.0f);
}

} // namespace pellamo
