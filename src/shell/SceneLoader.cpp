/*
 * Switches scenes either through Transition, with a shared picture and a fixed duration, or
 * directly through the engine's scene manager. The picture is held in process-wide state, not in a
 * loader, so it does not depend on the loader that offered it. Start fills it once; a switch begun
 * before that hands Transition an empty picture. The direct path first turns the enum value into a
 * registered scene name.
 */
#include "shell/SceneLoader.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"
#include "shell/AdNotifications.h"
#include "shell/Transition.h"

namespace pellamo {
namespace {
std::shared_ptr<platform::Texture>& BgTexture() {
    static platform::ProcessLocal<std::shared_ptr<platform::Texture>> texture;
    return *texture;
}
} // namespace

const char* ScenesName(Scenes scene) {
    switch (scene) {
    case Scenes::MainMenu: return "MainMenu";
    case Scenes::LevelMenu: return "LevelMenu";
    case Scenes::PuzzlePlay: return "PuzzlePlay";
    case Scenes::SelectDifficulty: return "SelectDifficulty";
    case Scenes::Settings: return "Settings";
    }
    return "Scenes(?)";
}

void SceneLoader::LoadScene(Scenes target) {
    Transition::LoadLevel(target, LoadLevelDuration, BgTexture());
}

void SceneLoader::LoadScene() {
    LoadScene(scene);
}

void SceneLoader::LoadSceneInstant(Scenes target) {
    platform::Engine::Get().sceneManager().LoadScene(GetSceneName(target));
    // The enum value doubles as the notification number: MainMenu posts 0, while PuzzlePlay, being
    // 2, posts nothing.
    if (static_cast<int>(target) < 2) AdNotifications::Notify(static_cast<int>(target));
}

std::string SceneLoader::GetSceneName(Scenes target) {
    switch (target) {
    case Scenes::MainMenu: return "Main Menu";
    case Scenes::PuzzlePlay: return "Scene Play";
    case Scenes::SelectDifficulty: return "Scene Select Dificulty";
    case Scenes::Settings: return "Scene Settings";
    case Scenes::LevelMenu: break;
    }
    platform::Log::Error(std::string("GetSceneName: ") + ScenesName(target));
    return "Unknown";
}

const std::shared_ptr<platform::Texture>& SceneLoader::SharedBackground() {
    return BgTexture();
}

void SceneLoader::Start() {
    // The first texture offered stays for the whole run.
    if (!BgTexture() && bgTexture) BgTexture() = bgTexture;
}

} // namespace pellamo
