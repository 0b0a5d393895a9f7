/*
 * Lets one toggle class serve several settings by switching on settingsValue both when the base
 * asks for the first state and when it reports a change. Each switch handles the listed values and
 * sends anything else to the shared error log.
 */
#include "shell/SettingsDialogToggle.h"

#include <string>

#include "catalogue/AppSettings.h"
#include "platform/core/Log.h"
#include "shell/MyMusic.h"

namespace pellamo {

const char* SettingsValuesName(SettingsValues value) {
    switch (value) {
    case SettingsValues::Music: return "Music";
    case SettingsValues::KeepPuzzlesAssembled: return "KeepPuzzlesAssembled";
    case SettingsValues::BalloonPopAfterPuzzle: return "BalloonPopAfterPuzzle";
    }
    // An unlisted value such as 7 gives "7". The pointer refers to a per-thread buffer that the
    // next unlisted value on that thread overwrites, so it must not be kept.
    static thread_local std::string number;
    number = std::to_string(static_cast<int32_t>(value));
    return number.c_str();
}

void SettingsDialogToggle::LogInvalid() const {
    platform::Log::Error(std::string("SettingsOnOff: Invalid settingsValue ") + SettingsValuesName(settingsValue));
}

bool SettingsDialogToggle::Read() const {
    switch (settingsValue) {
    case SettingsValues::Music: return AppSettings::MusicOn();
    case SettingsValues::KeepPuzzlesAssembled: return AppSettings::KeepPuzzlesAssembled();
    case SettingsValues::BalloonPopAfterPuzzle: return AppSettings::BalloonPopAfterPuzzle();
    }
    LogInvalid();
    // A toggle with an unlisted value shows as off.
    return false;
}

void SettingsDialogToggle::Changed(bool on) {
    switch (settingsValue) {
    case SettingsValues::Music:
        // The sound is requested inside each case rather than before the switch, so an unlisted
        // value stays silent.
        PlayToggleSound();
        AppSettings::SetMusicOn(on);
        if (MyMusic* music = MyMusic::instance()) music->MusicOnOff();
        break;
    case SettingsValues::KeepPuzzlesAssembled:
        PlayToggleSound();
        AppSettings::SetKeepPuzzlesAssembled(on);
        break;
    case SettingsValues::BalloonPopAfterPuzzle:
        PlayToggleSound();
        AppSettings::SetBalloonPopAfterPuzzle(on);
        break;
    default: LogInvalid(); return;
    }
    // The secondary analytics facade would get the setting and "0 -> 1" here; it sends nothing.
}

} // namespace pellamo
