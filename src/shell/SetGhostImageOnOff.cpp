/*
 * Reads the toggle's state from PlayOptions and writes each change back before playing the toggle
 * sound.
 */
#include "shell/SetGhostImageOnOff.h"

#include "catalogue/PlayOptions.h"

namespace pellamo {

bool SetGhostImageOnOff::Read() const {
    return PlayOptions::GhostImage();
}

void SetGhostImageOnOff::Changed(bool on) {
    PlayOptions::SetGhostImage(on);
    PlayToggleSound();
}

} // namespace pellamo
