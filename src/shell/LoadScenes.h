#pragma once
// LoadScenes: plain immediate scene loads bound to buttons: no fade, no ad notification.

#include <string>

#include "platform/core/Component.h"

namespace pellamo {

class LoadScenes : public platform::Component {
public:
    /// Scene data: the scene LoadScene() loads.
    std::string sceneName;

    /// Loads the scene called `name` at the end of this frame.
    void LoadSceneByName(const std::string& name);
    /// Loads the scene with build index `num` (registration order) at the end of this frame.
    void LoadSceneByNumber(int num);
    /// LoadSceneByName(sceneName).
    void LoadScene();
};

} // namespace pellamo
