/*
 * Progress is reset before the scene is requested, so the difficulty screen starts from the
 * cleared state.
 */
#include "catalogue/ResetPuzzleProgressInfo.h"

#include "catalogue/PuzzleProgressSaver.h"
#include "shell/SceneLoader.h"

namespace pellamo {

void ResetPuzzleProgressInfo::ResetProgressInfo() {
    PuzzleProgressSaver::SetPuzzleProgress(0, 0);
    SceneLoader::LoadScene(Scenes::SelectDifficulty);
}

} // namespace pellamo
