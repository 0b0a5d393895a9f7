#include "catalogue/AppVersionHistory.h"
#include "catalogue/DaysFromInstall.h"
#include "platform/core/Scene.h"
#include "scenes/SceneBuilders.h"
#include "shell/NativeShowToast.h"
#include "shell/QuitOnDoubleBackKey.h"
#include "shell/SceneLoader.h"

namespace pellamo {

// FIXME: the puzzle menu fills this scene; until then it shows its name.
void BuildMainMenuScene(platform::Scene& scene) {
    platform::Node& canvas = BuildScreenFrame(scene, "Main Menu");
    platform::Node& quit = canvas.AddChild("Back Quit");
    quit.AddComponent<NativeShowToast>();
    quit.AddComponent<QuitOnDoubleBackKey>();
    canvas.AddComponent<SceneLoader>().scene = Scenes::SelectDifficulty;
    platform::Node& settings = canvas.AddChild("Run Counters");
    settings.AddComponent<AppVersionHistory>();
    settings.AddComponent<DaysFromInstall>();
}

} // namespace pellamo
