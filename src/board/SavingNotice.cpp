/*
 * Keeps one flag, whether the last reported save failed, and logs and shows a toast only when a
 * report flips it.
 */
#include "board/SavingNotice.h"

#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"
#include "platform/sdk/Toast.h"
#include "shell/MyLang.h"

namespace pellamo {
namespace {

bool& Failing() {
    static platform::ProcessLocal<bool> failing;
    return *failing;
}

} // namespace

void SavingNotice::Report(bool written) {
    bool& failing = Failing();
    if (written == !failing) return; // no change: the player already knows
    // The flag changes first, so the log line and the toast below both describe the new state.
    failing = !written;
    if (failing) platform::Log::Warning(kFailedLog);
    else platform::Log::Info(kRecoveredLog);
    platform::Toast::Show(MyLang::Get(failing ? "Save_Failed" : "Save_Works_Again"));
}

bool SavingNotice::IsFailing() {
    return Failing();
}

} // namespace pellamo
