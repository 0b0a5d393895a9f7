#include "catalogue/ResetPuzzleProgressInfo.h"

#include "catalogue/AppSettings.h"
#include "catalogue/PuzzleProgressSaver.h"
#include "catalogue/PuzzleSizes.h"
#include "shell/SceneLoader.h"

namespace pellamo {

void ResetPuzzleProgressInfo::ResetProgressInfo() {
    // The new game opens on the size just given up, and the reset finds that size's save file.
    const int n = PuzzleProgressSaver::GetPuzzlePiecesPerSide();
    if (PuzzleSizes::IsOffered(n)) AppSettings::SetPuzzlePiecesPerSide(n);
    PuzzleProgressSaver::SetPuzzleProgress(0, 0);
    SceneLoader::LoadScene(Scenes::SelectDifficulty);
}

} // namespace pellamo
