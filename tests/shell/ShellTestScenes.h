#pragma once
// Small helpers for the shell tests: register the game's scene names with empty builders and
// press Back for exactly one frame.

#include <string>

#include "platform/core/Engine.h"
#include "shell/BackKey.h"
#include "support/TestWorld.h"

namespace shelltest {

/// Registers the four scene names with builders that create one root named after the scene.
inline void RegisterEmptyScenes(TestWorld& world) {
    for (const char* name : {"Main Menu", "Scene Select Dificulty", "Scene Play", "Scene Settings"})
        world.scenes().Register(name,
                                [name](platform::Scene& scene) { scene.CreateRoot(std::string(name) + " Root"); });
}

/// Drives the Back key from a flag the test raises for one frame.
class BackKeyPresser {
public:
    BackKeyPresser() {
        pellamo::BackKey::SetSource([this] { return down_; });
    }
    /// Runs one frame with Back down.
    void Press(TestWorld& world) {
        down_ = true;
        world.RunFrames(1);
        down_ = false;
    }

private:
    bool down_ = false;
};

} // namespace shelltest
