#include "platform/core/Scene.h"
#include "scenes/SceneBuilders.h"
#include "shell/BackKeyEvent.h"
#include "shell/SceneLoader.h"

namespace pellamo {

// FIXME: the difficulty screen fills this scene; until then it shows its name.
void BuildDifficultyScene(platform::Scene& scene) {
    platform::Node& canvas = BuildScreenFrame(scene, "Scene Select Dificulty");
    auto& loader = canvas.AddComponent<SceneLoader>();
    loader.scene = Scenes::PuzzlePlay;
    canvas.AddComponent<BackKeyEvent>().backKeyEvent.push_back([] { SceneLoader::LoadScene(Scenes::MainMenu); });
}

} // namespace pellamo
