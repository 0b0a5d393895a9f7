#pragma once
// SavePuzzleAndCallSceneLoader: the save-and-leave control. It saves the puzzle in progress and
// then switches to the scene named by the SceneLoader on its own element.

#include "platform/core/Component.h"

namespace pellamo {

class SavePuzzleAndCallSceneLoader : public platform::Component {
public:
    /// Saves the current board's puzzle (only an enabled, changed one is written), then loads the
    /// scene of this element's SceneLoader; without a loader it logs and stays.
    void SavePuzzleAndLoadScene();
};

} // namespace pellamo
