/*
 * Binds the base class's toggle to the ShowHintImage setting, storing a change before its sound.
 */
#include "shell/SetImageHintOnOff.h"

#include "catalogue/AppSettings.h"

namespace pellamo {

bool SetImageHintOnOff::Read() const {
    return AppSettings::ShowHintImage();
}

void SetImageHintOnOff::Changed(bool on) {
    AppSettings::SetShowHintImage(on);
    PlayToggleSound();
}

} // namespace pellamo
