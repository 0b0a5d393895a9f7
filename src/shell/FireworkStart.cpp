#include "shell/FireworkStart.h"

#include "platform/core/Node.h"
#include "shell/MySounds.h"

namespace pellamo {

void FireworkStart::OnEnable() {
    StopSequence(pending_);
    pending_ = Invoke([this] { Fire(); }, Delay);
}

void FireworkStart::StartFireworkImmediate() {
    StopSequence(pending_);
    Fire();
}

void FireworkStart::Fire() {
    if (ObjectToEnable) {
        // Switching off first restarts an effect that is still running from the last time.
        ObjectToEnable->SetActive(false);
        ObjectToEnable->SetActive(true);
    }
    MySounds::PlayClip("", "Firework", 1.0f);
}

} // namespace pellamo
