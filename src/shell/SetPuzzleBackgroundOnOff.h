#pragma once
// SetPuzzleBackgroundOnOff: the second control of the hint picture (the picture under the
// pieces is the hint picture). It shows "ShowHintImage" on its first frame; a switch stores it
// and plays the toggle sound.

#include "shell/SettingToggle.h"

namespace pellamo {

class SetPuzzleBackgroundOnOff : public SettingToggle {
protected:
    bool Read() const override;
    void Changed(bool on) override;
};

} // namespace pellamo
