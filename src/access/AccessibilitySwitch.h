#pragma once
// AccessibilitySwitch: a settings switch for one of the accessibility settings, given by the
// pair of functions that read and store it.

#include "shell/SettingToggle.h"

namespace pellamo {

class AccessibilitySwitch : public SettingToggle {
public:
    /// Scene data: reads and stores the setting this switch edits.
    bool (*read)() = nullptr;
    void (*store)(bool) = nullptr;

protected:
    bool Read() const override { return read && read(); }
    void Changed(bool on) override;
};

} // namespace pellamo
