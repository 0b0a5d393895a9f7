/*
 * Polls the back key each frame and uses startTime as the armed flag: a first press stores the
 * current real time, a second one quits. Presses count only while the back-key level is 0.
 */
#include "shell/QuitOnDoubleBackKey.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "shell/BackKey.h"
#include "shell/BackKeyEvent.h"
#include "shell/MyLang.h"
#include "shell/NativeShowToast.h"

namespace pellamo {

// Its scene starts with no handler open.
void QuitOnDoubleBackKey::Start() {
    BackKeyEvent::SetBackKeyLevel(0);
}

void QuitOnDoubleBackKey::LateUpdate() {
    const double now = platform::Time::realtimeSinceStartup();
    // Expiry is checked before the key, so presses at 10.0 and 10.3 quit, while one at 10.6 arms
    // again.
    if (startTime > 0.0 && now - startTime > kDoublePressTime) {
        startTime = -1.0;
        if (auto* toast = GetComponent<NativeShowToast>()) toast->ShowToast(MyLang::Get("PressAgainToExit", "UI"));
    }
    if (!BackKey::WentDown() || BackKeyEvent::backKeyLevel() != 0) return;
    if (startTime > 0.0) {
        platform::Log::Info("QuitOnDoubleBackKey: quit");
        platform::Engine::Get().RequestQuit();
    } else {
        startTime = now;
    }
}

} // namespace pellamo
