/*
 * Leaves a puzzle in a fixed order: the current board, if there is one, is told to save before the
 * SceneLoader on the same node starts the switch.
 */
#include "board/SavePuzzleAndCallSceneLoader.h"

#include "board/JigsawPuzzleControl.h"
#include "platform/core/Log.h"
#include "shell/SceneLoader.h"

namespace pellamo {

void SavePuzzleAndCallSceneLoader::SavePuzzleAndLoadScene() {
    if (JigsawPuzzleControl* board = JigsawPuzzleControl::Instance()) board->SavePuzzle("");
    if (SceneLoader* loader = GetComponent<SceneLoader>()) {
        loader->LoadScene();
        return;
    }
    platform::Log::Error("SavePuzzleAndCallSceneLoader: no scene loader");
}

} // namespace pellamo
