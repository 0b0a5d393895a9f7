/*
 * Stores the new choice before playing the toggle sound; the shared setting holds the state.
 */
#include "shell/SetShowTimerOnOff.h"

#include "catalogue/PlayOptions.h"

namespace pellamo {

bool SetShowTimerOnOff::Read() const {
    return PlayOptions::ShowTimer();
}

void SetShowTimerOnOff::Changed(bool on) {
    PlayOptions::SetShowTimer(on);
    PlayToggleSound();
}

} // namespace pellamo
