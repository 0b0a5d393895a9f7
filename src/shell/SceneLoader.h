#pragma once
// SceneLoader: switches scenes behind the full-screen fade. Placed in scenes (its `scene` is the
// target of LoadScene()) and also a set of shared operations.

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Texture.h"
#include "shell/Scenes.h"

namespace pellamo {

class SceneLoader : public platform::Component {
public:
    /// Total length of a faded switch, in seconds of scaled time.
    static constexpr float LoadLevelDuration = 1.0f;

    /// Scene data: the target of this instance's LoadScene().
    Scenes scene = Scenes::MainMenu;
    /// Scene data: the picture covering the screen during a switch (may be empty).
    std::shared_ptr<platform::Texture> bgTexture;

    /// Starts a faded switch to `scene`; returns at once, the switch completes over later frames.
    static void LoadScene(Scenes scene);
    /// LoadScene(scene) with this instance's `scene`.
    void LoadScene();
    /// Asks the engine to load `scene` at the end of this frame, then posts the ad notification
    /// of the same number for MainMenu and LevelMenu.
    static void LoadSceneInstant(Scenes scene);
    /// The registered name of `scene`; LevelMenu (and any unknown value) logs
    /// "GetSceneName: <name>" and answers "Unknown".
    static std::string GetSceneName(Scenes scene);
    /// The picture shared by every switch: the first bgTexture any loader offered.
    static const std::shared_ptr<platform::Texture>& SharedBackground();

protected:
    void Start() override;
};

} // namespace pellamo
