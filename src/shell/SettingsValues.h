#pragma once
// SettingsValues: the stored settings a settings-dialog switch can edit.

#include <cstdint>

namespace pellamo {

/// Which setting a SettingsDialogToggle edits.
enum class SettingsValues : int32_t {
    Music = 0,
    KeepPuzzlesAssembled = 1,
    BalloonPopAfterPuzzle = 2,
};

/// The member's name ("Music"), or the number for a value outside the list.
const char* SettingsValuesName(SettingsValues value);

} // namespace pellamo
