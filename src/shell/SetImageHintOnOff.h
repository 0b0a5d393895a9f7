#pragma once
// SetImageHintOnOff: the hint-picture switch of the settings. It shows "ShowHintImage" from
// its creation on; a switch stores it (the board listens) and plays the toggle sound.

#include "shell/SettingToggle.h"

namespace pellamo {

class SetImageHintOnOff : public SettingToggle {
protected:
    bool Read() const override;
    void Changed(bool on) override;
    bool InitAtAwake() const override { return true; }
};

} // namespace pellamo
