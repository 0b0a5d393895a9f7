#pragma once
// Scenes: the only way code names a scene. The numbers are fixed: the scene loader posts a scene's
// number as an ad notification.

#include <cstdint>

namespace pellamo {

/// The game's scenes; LevelMenu has no scene in this game.
enum class Scenes : int32_t {
    MainMenu = 0,
    LevelMenu = 1,
    PuzzlePlay = 2,
    SelectDifficulty = 3,
    Settings = 4,
};

/// The enumeration member's name ("MainMenu"), or "Scenes(<n>)" for a value outside the list.
const char* ScenesName(Scenes scene);

} // namespace pellamo
