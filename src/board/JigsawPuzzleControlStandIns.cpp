// Calls from the board into other parts of the game: the save file and progress records, theme
// sounds, analytics, the celebration's stars and button panels, the picture's credit and the zoom.
// One is still a logged stand-in, kept where the call belongs: the per-puzzle star record.

#include "access/AccessibilitySettings.h"
#include "board/JigsawPuzzleControl.h"
#include "catalogue/AppSettings.h"
#include "catalogue/PuzzleBestRecords.h"
#include "catalogue/CcPanel.h"
#include "board/JigsawPuzzleImage.h"
#include "catalogue/PuzzleLevels.h"
#include "catalogue/PuzzleOfTheDay.h"
#include "catalogue/PuzzleProgressSaver.h"
#include "handling/ScrollViewZoom.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "services/Analytics.h"
#include "shell/AdNotifications.h"
#include "shell/MySounds.h"
#include "shell/SceneLoader.h"
#include "shell/ShowHideLargeButtons.h"
#include "shell/ShowHideSmallReloadButton.h"
#include "shell/Stars.h"

namespace pellamo {

// The board's clip fields are resource paths; empty ones play the theme sound of the id.
void JigsawPuzzleControl::PlayClip(const std::string& clip, const char* themeId, float volume) {
    MySounds::PlayClip(clip, themeId, volume);
}

void JigsawPuzzleControl::NotifyAd(int notification) {
    AdNotifications::Notify(notification);
}

void JigsawPuzzleControl::RecordProgress(const std::string& id, int piecesPerSide, int progress, int playSecs,
                                         platform::WriteMode mode, platform::WriteDone done) {
    platform::Log::Info("PuzzleControl.SavePuzzle: progress " + id + " " + std::to_string(piecesPerSide) + "x" +
                        std::to_string(piecesPerSide) + " " + std::to_string(progress) + "% " +
                        std::to_string(playSecs) + "s");
    PuzzleProgressSaver::SetPuzzleProgress(id, piecesPerSide, progress, playSecs, mode, std::move(done));
}

void JigsawPuzzleControl::WriteSaveFile(const std::string& id, int piecesPerSide, platform::WriteMode mode,
                                        platform::WriteDone done) {
    const std::string path = PuzzleProgressSaver::GetPuzzleSaveFileNamePath(id, piecesPerSide, piecesPerSide);
    if (path.empty()) {
        platform::Log::Error("PuzzleControl.SavePuzzle: no save-file path for '" + id + "'");
        if (done) done(false);
        return;
    }
    PuzzleSaver::SaveToJsonFile(*this, path, mode, std::move(done));
}

void JigsawPuzzleControl::RaiseStarCount() {
    const auto info = PuzzleLevels::currentPuzzleInfo();
    const int seconds = platform::RoundToEven(PuzzlePlayTimeSecsNew);
    lastFinish_ = PuzzleBestRecords::RecordFinish(info ? info->id : std::string(), columnCount_, seconds);
    platform::Log::Info("PuzzleControl: stars " + std::to_string(lastFinish_.stars));
}

void JigsawPuzzleControl::LogPuzzleCompleteEvent() {
    const auto info = PuzzleLevels::currentPuzzleInfo();
    const std::string size = std::to_string(columnCount_) + "x" + std::to_string(rowCount_);
    Analytics::LogEvent("Puzzle_Complete", {{"CategoryName", info ? info->categoryName : ""},
                                            {"PuzzleName", info ? info->Name_EN() : ""},
                                            {"PuzzleId", info ? info->id : ""},
                                            {"Size", size},
                                            {"PlayTime_s", int64_t{platform::RoundToEven(PuzzlePlayTimeSecsNew)}}});
}

void JigsawPuzzleControl::CountPuzzleOfTheDay() {
    if (const auto info = PuzzleLevels::currentPuzzleInfo()) PuzzleOfTheDay::OnPuzzleCompleted(info->id);
}

void JigsawPuzzleControl::HideLargeButtonsAnimated() {
    if (!largeButtonPanel) return;
    if (auto* panel = largeButtonPanel->GetComponent<ShowHideLargeButtons>()) panel->HideButtons();
    else largeButtonPanel->SetActive(false);
}

void JigsawPuzzleControl::ShowLargeButtons() {
    if (!largeButtonPanel) return;
    if (auto* panel = largeButtonPanel->GetComponent<ShowHideLargeButtons>()) panel->ShowButtons();
    else largeButtonPanel->SetActive(true);
}

void JigsawPuzzleControl::ShowSmallReloadButton(bool shown) {
    if (!smallReloadButton) return;
    auto* button = smallReloadButton->GetComponent<ShowHideSmallReloadButton>();
    if (!button) smallReloadButton->SetActive(shown);
    else if (shown) button->ShowButton();
    else button->HideButton();
}

float JigsawPuzzleControl::ZoomToBase() {
    // The finished board is shown whole; panning stays off until the next pinch.
    ScrollViewZoom* zoom = ScrollViewZoom::instance();
    return zoom ? zoom->ResetScaleAndCenter(0.5f, false) : 0.0f;
}

float JigsawPuzzleControl::ShowStars(int count) {
    if (!stars) return 0.0f;
    auto* row = stars->GetComponent<Stars>();
    if (row && AccessibilitySettings::ReducedMotion()) {
        // Reduced motion: the stars stand there at once, with no spin and no fireworks.
        stars->SetActive(true);
        row->ShowStars(count);
        return 0.0f;
    }
    if (row) return row->ShowStarsAnimated(count);
    stars->SetActive(true);
    return 0.0f;
}

void JigsawPuzzleControl::HideStars() {
    if (!stars) return;
    if (auto* row = stars->GetComponent<Stars>()) row->HideStars();
    stars->SetActive(false);
}

void JigsawPuzzleControl::ShowFinishedPuzzle() {
    // A finished puzzle opened again shows what it earned, without the celebration, and offers
    // the large buttons so it can be replayed or left for the next one.
    if (stars) {
        stars->SetActive(true);
        if (auto* row = stars->GetComponent<Stars>()) row->ShowStars(PuzzleBestRecords::StarsForSize(columnCount_));
    }
    if (jigsawPuzzleImage) jigsawPuzzleImage->SetRaycastBlock(true);
    ShowLargeButtons();
}

void JigsawPuzzleControl::ShowCcInfo() {
    if (ccPanel) ccPanel->ShowCcInfo(0.0f); // it shows itself only for a Creative Commons picture
}

void JigsawPuzzleControl::LoadSceneOfSceneLoader() {
    SceneLoader* loader = GetComponent<SceneLoader>();
    if (loader && loader->enabled()) {
        loader->LoadScene();
        return;
    }
    // A board without a scene loader, or with one switched off, keeps the finished picture and
    // its large buttons on screen; the buttons lead on.
    platform::Log::Info(loader ? "PuzzleControl: scene loader switched off; staying"
                               : "PuzzleControl: no scene loader on the board; staying");
}

void JigsawPuzzleControl::LoadLevelMenuScene() {
    // This game has no level list: the menu, in the view the puzzle came from, is where it leads.
    SceneLoader::LoadScene(Scenes::MainMenu);
}

} // namespace pellamo
