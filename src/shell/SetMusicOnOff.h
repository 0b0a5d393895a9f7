#pragma once
// SetMusicOnOff: the music switch. It shows "MusicOn"; a switch stores it, plays the toggle
// sound and starts or stops the music at once (a restart begins the track from its start).

#include "shell/SettingToggle.h"

namespace pellamo {

class SetMusicOnOff : public SettingToggle {
protected:
    bool Read() const override;
    void Changed(bool on) override;
};

} // namespace pellamo
