#include "catalogue/AppVersionHistory.h"
#include "services/AnalyticsStartValues.h"
#include "services/OnlineServicesStarter.h"
#include "catalogue/DaysFromInstall.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "scenes/ClickAction.h"
#include "scenes/PlaySceneParts.h"
#include "scenes/SceneBuilders.h"
#include "shell/NativeShowToast.h"
#include "shell/QuitOnDoubleBackKey.h"
#include "shell/SceneLoader.h"

namespace pellamo {
namespace {

// FIXME: the puzzle menu replaces this; until then one button plays the current puzzle.
void BuildPlayButton(platform::Node& canvas) {
    platform::Node& node = canvas.AddChild("Play Button");
    node.SetSizeDelta({520, 180});
    node.AddComponent<platform::UiImage>().color = {0.98f, 0.72f, 0.22f, 1.0f};
    node.AddComponent<platform::Button>();
    playscene::AddLabel(playscene::StretchedChild(node, "Label"), "\xEE\x80\xB7 Play", 80); // play icon, then the word
    node.AddComponent<ClickAction>().action = [] { SceneLoader::LoadScene(Scenes::PuzzlePlay); };
}

// The services that start with the first scene; the reporter is a root of its own because it
// outlives the scene until it has reported.
void BuildOnlineServices(platform::Scene& scene) {
    scene.CreateRoot("Online Services").AddComponent<OnlineServicesStarter>();
    scene.CreateRoot("Analytics Start Values").AddComponent<AnalyticsStartValues>();
}

} // namespace

void BuildMainMenuScene(platform::Scene& scene) {
    platform::Node& canvas = BuildScreenFrame(scene, "Pellamo Jigsaw");
    platform::Node& quit = canvas.AddChild("Back Quit");
    quit.AddComponent<NativeShowToast>();
    quit.AddComponent<QuitOnDoubleBackKey>();
    canvas.AddComponent<SceneLoader>().scene = Scenes::SelectDifficulty;
    platform::Node& counters = canvas.AddChild("Run Counters");
    counters.AddComponent<AppVersionHistory>();
    counters.AddComponent<DaysFromInstall>();
    BuildPlayButton(canvas);
    BuildOnlineServices(scene);
}

} // namespace pellamo
