#pragma once
// SettingsDialogToggle: a settings-dialog switch bound to the setting `settingsValue` names. A
// switch plays the toggle sound, stores the setting (and for music starts or stops it at once).
// A value outside the list logs "SettingsOnOff: Invalid settingsValue ..." and changes nothing.

#include "shell/SettingToggle.h"
#include "shell/SettingsValues.h"

namespace pellamo {

class SettingsDialogToggle : public SettingToggle {
public:
    /// Scene data: the setting this switch edits.
    SettingsValues settingsValue = SettingsValues::Music;

protected:
    bool Read() const override;
    void Changed(bool on) override;

private:
    void LogInvalid() const;
};

} // namespace pellamo
