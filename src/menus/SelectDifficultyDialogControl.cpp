/*
 * Turns the current puzzle's progress into one of three screen states and sets panels, texts and
 * the main button to match. UpdateView does all of this and stores the state in face_; it runs at
 * start and again on each language change. OnButtonClick and DescribeState read the stored face_
 * rather than the progress, so UpdateView has to run after a progress change before the button
 * acts on it.
 */
#include "menus/SelectDifficultyDialogControl.h"
#include "services/SharePuzzleImage.h"

#include "catalogue/AppSettings.h"
#include "catalogue/PuzzleLevels.h"
#include "catalogue/PuzzleProgressSaver.h"
#include "menus/MyContinueButton.h"
#include "menus/PellamoDifficultyPanel.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"
#include "shell/MyLang.h"
#include "shell/MyLocalization.h"
#include "shell/SceneLoader.h"
#include "shell/TextTruncator.h"

namespace pellamo {
namespace {

const char* FaceName(SelectDifficultyDialogControl::Face face) {
    switch (face) {
    case SelectDifficultyDialogControl::Face::Progress: return "progress";
    case SelectDifficultyDialogControl::Face::Complete: return "complete";
    // Covers Select as well as any value outside the enum.
    default: return "select";
    }
}

void Show(const platform::Ref<platform::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

} // namespace

void SelectDifficultyDialogControl::Start() {
    languageChanged_ = MyLocalization::Instance().OnLanguageChanged().Subscribe([this] { Localize(); });
    UpdateView();
}

SelectDifficultyDialogControl::Face SelectDifficultyDialogControl::FaceFor(int progress) {
    // 0 and below give Select, 1 to 99 Progress, 100 and above Complete.
    if (progress >= 100) return Face::Complete;
    return progress > 0 ? Face::Progress : Face::Select;
}

void SelectDifficultyDialogControl::UpdateView() {
    face_ = FaceFor(PuzzleProgressSaver::GetPuzzleProgress());
    // A started puzzle keeps its own size: the overlay shows it and a reset finds its save file.
    if (face_ != Face::Select) {
        const int n = PuzzleProgressSaver::GetPuzzlePiecesPerSide();
        // A size outside the allowed range is ignored and the setting keeps its previous value.
        if (n >= AppSettings::kMinPiecesPerSide && n <= AppSettings::kMaxPiecesPerSide)
            AppSettings::SetPuzzlePiecesPerSide(n);
    }
    // The grid stays visible for Select and Progress, so a finished picture is seen without cut
    // lines.
    Show(puzzleGrid, face_ != Face::Complete);
    Show(selectDifficultyPanel, face_ == Face::Select);
    Show(puzzleProgressPanel, face_ == Face::Progress);
    Show(puzzleCompletePanel, face_ == Face::Complete);
    const char* header =
        face_ == Face::Select ? "Select_Difficulty" : (face_ == Face::Progress ? "In_Progress" : "Completed");
    const char* button = face_ == Face::Select ? "ButtonPlay" : (face_ == Face::Progress ? "Continue" : "Share");
    if (dialogHeader) dialogHeader->SetText(MyLang::Get(header, "UI"));
    // The second argument is true only on the Complete face, where the button reads Share.
    if (continueButton) continueButton->SetText(MyLang::Get(button, "UI"), face_ == Face::Complete);
    if (puzzleLabel) {
        puzzleLabel->node().SetActive(face_ == Face::Complete);
        const auto info = PuzzleLevels::currentPuzzleInfo();
        // Without a current puzzle the label is cleared, so no earlier name lingers.
        if (face_ == Face::Complete) puzzleLabel->SetText(info ? info->PellamoName() : std::string());
    }
}

void SelectDifficultyDialogControl::OnButtonClick() {
    if (face_ == Face::Complete) {
        SharePuzzleImage::ShareNow();
        return;
    }
    if (auto* loader = GetComponent<SceneLoader>()) {
        loader->LoadScene();
        return;
    }
    // A missing loader is logged but does not block play: the static overload opens the board by
    // its scene id.
    platform::Log::Error("SelectDifficultyDialogControl: no SceneLoader on " + name() + "; opening the board");
    SceneLoader::LoadScene(Scenes::PuzzlePlay);
}

void SelectDifficultyDialogControl::DescribeState(nlohmann::ordered_json& node) const {
    nlohmann::ordered_json offered = nlohmann::ordered_json::array();
    // With no panel assigned, "offered" is still written, as an empty array.
    if (selectDifficultyPanel)
        for (const PellamoDifficultyPanel* panel :
             selectDifficultyPanel->GetComponentsInChildren<PellamoDifficultyPanel>(true))
            offered.push_back(panel->piecesPerSide);
    node["difficulty"] = {
        {"face", FaceName(face_)}, {"piecesPerSide", AppSettings::PuzzlePiecesPerSide()}, {"offered", offered}};
}

} // namespace pellamo
