/*
 * Pairs scene names with their builder functions; moving a Register call shifts the build index of
 * the scenes around it.
 */
#include "scenes/SceneRegistry.h"

#include "platform/core/SceneManager.h"
#include "scenes/SceneBuilders.h"

namespace pellamo {

void RegisterScenes(platform::SceneManager& scenes) {
    scenes.Register("Main Menu", BuildMainMenuScene);
    scenes.Register("Scene Select Dificulty", BuildDifficultyScene);
    scenes.Register("Scene Play", BuildPlayScene);
    scenes.Register("Scene Settings", BuildSettingsScene);
}

} // namespace pellamo
