/*
 * Binds the toggle to the music setting. MusicOnOff takes no argument, so the new state is stored
 * first.
 */
#include "shell/SetMusicOnOff.h"

#include "catalogue/AppSettings.h"
#include "shell/MyMusic.h"

namespace pellamo {

bool SetMusicOnOff::Read() const {
    return AppSettings::MusicOn();
}

void SetMusicOnOff::Changed(bool on) {
    AppSettings::SetMusicOn(on);
    PlayToggleSound();
    if (MyMusic* music = MyMusic::instance()) music->MusicOnOff();
}

} // namespace pellamo
