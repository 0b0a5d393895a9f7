// Calls from the board into parts of the game that are not built yet: the save file, progress
// records, theme sounds, analytics, stars, zoom, the celebration panels and the picture's credit.
// Each is a logged no-op (or the documented default) kept where the call belongs, so filling
// one in later touches only its function here.

#include "board/JigsawPuzzleControl.h"
#include "catalogue/AppSettings.h"
#include "catalogue/PuzzleLevels.h"
#include "handling/ThemeSoundStandIn.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "shell/AdNotifications.h"
#include "shell/SceneLoader.h"

namespace pellamo {

void JigsawPuzzleControl::PlayClip(const std::string& clip, const char* themeId, float volume) {
    ThemeSoundStandIn::PlayClip(clip, themeId, volume);
}

void JigsawPuzzleControl::NotifyAd(int notification) { AdNotifications::Notify(notification); }

int JigsawPuzzleControl::StoredProgressOfCurrentPuzzle() {
    // FIXME: the progress records; until then every puzzle starts fresh.
    return 0;
}

bool JigsawPuzzleControl::LoadPuzzle(const std::string& filename) {
    // FIXME: restore from the save file.
    platform::Log::Info("PuzzleControl.LoadPuzzle(" + filename + "): no saved game");
    return false;
}

void JigsawPuzzleControl::RecordProgress(const std::string& id, int piecesPerSide, int progress, int playSecs) {
    // FIXME: PuzzleProgressSaver.SetPuzzleProgress once saving is switched on.
    platform::Log::Info("PuzzleControl.SavePuzzle: progress " + id + " " + std::to_string(piecesPerSide) + "x" +
                        std::to_string(piecesPerSide) + " " + std::to_string(progress) + "% " +
                        std::to_string(playSecs) + "s");
}

void JigsawPuzzleControl::WriteSaveFile(const std::string& id, int piecesPerSide) {
    // FIXME: the save file.
    platform::Log::Info("PuzzleControl.SavePuzzle: save file " + id + "_" + std::to_string(piecesPerSide) + "x" +
                        std::to_string(piecesPerSide) + ".json");
}

void JigsawPuzzleControl::RaiseStarCount() {
    // FIXME: the star counts of the progress records.
    platform::Log::Info("PuzzleControl: stars " + std::to_string(static_cast<int>(AppSettings::PuzzleComplexity()) + 1));
}

void JigsawPuzzleControl::LogPuzzleCompleteEvent() {
    // FIXME: Analytics.LogEvent once analytics exists.
    const auto info = PuzzleLevels::currentPuzzleInfo();
    const std::string size = std::to_string(columnCount_) + "x" + std::to_string(rowCount_);
    platform::Log::Info("Analytics.LogEvent(Puzzle_Complete, CategoryName=" + (info ? info->categoryName : "") +
                        ", PuzzleId=" + (info ? info->id : "") + ", Size=" + size +
                        ", PlayTime_s=" + std::to_string(platform::RoundToEven(PuzzlePlayTimeSecsNew)) + ")");
}

void JigsawPuzzleControl::HideLargeButtonsAnimated() {
    // FIXME: the animated close of the celebration panel.
    if (largeButtonPanel) largeButtonPanel->SetActive(false);
}

void JigsawPuzzleControl::ShowLargeButtons() {
    if (largeButtonPanel) largeButtonPanel->SetActive(true);
}

void JigsawPuzzleControl::ShowSmallReloadButton(bool shown) {
    if (smallReloadButton) smallReloadButton->SetActive(shown);
}

float JigsawPuzzleControl::ZoomToBase() {
    // FIXME: ScrollViewZoom once zoom exists; the board never leaves its base zoom until then.
    return 0.0f;
}

float JigsawPuzzleControl::ShowStars(int count) {
    // FIXME: the animated stars display.
    if (stars) stars->SetActive(true);
    platform::Log::Info("PuzzleControl: show " + std::to_string(count) + " stars");
    return 0.0f;
}

void JigsawPuzzleControl::ShowCcInfo() {
    // FIXME: CcPanel.ShowCcInfo (visible only for a Creative Commons picture).
    const auto info = PuzzleLevels::currentPuzzleInfo();
    if (ccPanel && info && info->IsCreativeCommons()) ccPanel->SetActive(true);
}

void JigsawPuzzleControl::LoadSceneOfSceneLoader() {
    if (SceneLoader* loader = GetComponent<SceneLoader>()) {
        loader->LoadScene();
        return;
    }
    platform::Log::Error("PuzzleControl: no scene loader on the board");
}

void JigsawPuzzleControl::LoadLevelMenuScene() { SceneLoader::LoadScene(Scenes::LevelMenu); }

} // namespace pellamo
