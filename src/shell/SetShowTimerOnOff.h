#pragma once
// SetShowTimerOnOff: the settings switch of PlayOptions::ShowTimer. It shows the stored value from its creation
// on; a switch stores it (the board listens) and plays the toggle sound.

#include "shell/SettingToggle.h"

namespace pellamo {

class SetShowTimerOnOff : public SettingToggle {
protected:
    bool Read() const override;
    void Changed(bool on) override;
    bool InitAtAwake() const override { return true; }
};

} // namespace pellamo
