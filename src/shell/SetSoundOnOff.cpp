/*
 * Presents a volume as a switch: 0.3 shows as on, yet switching stores only 1 or 0.
 */
#include "shell/SetSoundOnOff.h"

#include "shell/MyUtils.h"

namespace pellamo {

bool SetSoundOnOff::Read() const {
    return MyUtils::GlobalVolume() > 0.01f;
}

void SetSoundOnOff::Changed(bool on) {
    MyUtils::SetGlobalVolume(on ? 1.0f : 0.0f);
    PlayToggleSound();
}

} // namespace pellamo
