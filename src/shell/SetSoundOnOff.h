#pragma once
// SetSoundOnOff: the switch of the game sounds. It shows whether the "Sound" volume is
// above silence; a switch stores 1 or 0 there (used at once) and plays the toggle sound, which
// is heard only when switching on.

#include "shell/SettingToggle.h"

namespace pellamo {

class SetSoundOnOff : public SettingToggle {
protected:
    bool Read() const override;
    void Changed(bool on) override;
};

} // namespace pellamo
