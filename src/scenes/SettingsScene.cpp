#include "platform/core/Scene.h"
#include "scenes/SceneBuilders.h"
#include "shell/BackKeyEvent.h"
#include "shell/SceneLoader.h"

namespace pellamo {

// FIXME: the settings controls fill this scene; until then it shows its name.
void BuildSettingsScene(platform::Scene& scene) {
    platform::Node& canvas = BuildScreenFrame(scene, "Scene Settings");
    canvas.AddComponent<SceneLoader>().scene = Scenes::MainMenu;
    canvas.AddComponent<BackKeyEvent>().backKeyEvent.push_back([] { SceneLoader::LoadScene(Scenes::MainMenu); });
}

} // namespace pellamo
