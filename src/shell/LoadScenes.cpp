/*
 * Wrappers that pass a scene name or build index to the engine's scene manager; LoadScene goes
 * through LoadSceneByName.
 */
#include "shell/LoadScenes.h"

#include "platform/core/Engine.h"

namespace pellamo {

void LoadScenes::LoadSceneByName(const std::string& name) {
    platform::Engine::Get().sceneManager().LoadScene(name);
}

void LoadScenes::LoadSceneByNumber(int num) {
    platform::Engine::Get().sceneManager().LoadScene(num);
}

void LoadScenes::LoadScene() {
    LoadSceneByName(sceneName);
}

} // namespace pellamo
