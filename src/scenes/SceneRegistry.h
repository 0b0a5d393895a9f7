#pragma once
// SceneRegistry: the one place that registers the game's scenes by name with their builders.

namespace platform {
class SceneManager;
}

namespace pellamo {

/// Registers "Main Menu", "Scene Select Dificulty", "Scene Play" and "Scene Settings" (in that
/// order, which is their build index).
void RegisterScenes(platform::SceneManager& scenes);

} // namespace pellamo
