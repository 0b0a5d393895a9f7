/*
 * Edits the same ShowHintImage setting as SetImageHintOnOff, but keeps the base's default
 * first-frame initialisation.
 */
#include "shell/SetPuzzleBackgroundOnOff.h"

#include "catalogue/AppSettings.h"

namespace pellamo {

bool SetPuzzleBackgroundOnOff::Read() const {
    return AppSettings::ShowHintImage();
}

void SetPuzzleBackgroundOnOff::Changed(bool on) {
    AppSettings::SetShowHintImage(on);
    PlayToggleSound();
}

} // namespace pellamo
