/*
 * Turns the current puzzle's saved progress into one of three faces and keeps the panels, texts,
 * grid and main button in step with it. UpdateView stores the face; OwnSize, OnButtonClick and
 * DescribeState then work from that stored face without reading the progress again, so a change in
 * progress shows only after another UpdateView. It runs at start and on each language change.
 */
#include "menus/SelectDifficultyDialogControl.h"

#include "services/SharePuzzleImage.h"

#include "catalogue/AppSettings.h"
#include "catalogue/PlayStyleSettings.h"
#include "catalogue/PuzzleLevels.h"
#include "catalogue/PuzzleProgressSaver.h"
#include "menus/MyContinueButton.h"
#include "catalogue/PuzzleSizes.h"
#include "menus/PellamoDifficultyPanel.h"
#include "menus/PellamoPuzzleGridLoader.h"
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
    default: return "select";
    }
}

void Show(const platform::Ref<platform::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

// The choices for a new board besides its size: "rotate", "cut" and the offered "cuts".
void AddPlayStyleState(nlohmann::ordered_json& difficulty) {
    difficulty["rotate"] = PlayStyleSettings::RotatePieces();
    difficulty["cut"] = std::string(CutStyleName(PlayStyleSettings::Cut()));
    nlohmann::ordered_json cuts = nlohmann::ordered_json::array();
    for (const CutStyle style : AllCutStyles()) cuts.push_back(std::string(CutStyleName(style)));
    difficulty["cuts"] = std::move(cuts);
}

} // namespace

void SelectDifficultyDialogControl::Start() {
    languageChanged_ = MyLocalization::Instance().OnLanguageChanged().Subscribe([this] { Localize(); });
    UpdateView();
}

SelectDifficultyDialogControl::Face SelectDifficultyDialogControl::FaceFor(int progress) {
    // 100 and above is complete, 1 to 99 is in progress, and 0 or a negative value is not started.
    if (progress >= 100) return Face::Complete;
    return progress > 0 ? Face::Progress : Face::Select;
}

void SelectDifficultyDialogControl::UpdateView() {
    // Has to be set before the rest, because OwnSize below answers from face_.
    face_ = FaceFor(PuzzleProgressSaver::GetPuzzleProgress());
    // Only Continue or Start over stores a started puzzle's size: a look leaves the player's
    // choice for new puzzles alone.
    if (puzzleGrid)
        if (auto* grid = puzzleGrid->GetComponent<PellamoPuzzleGridLoader>()) grid->PinPiecesPerSide(OwnSize());
    // A completed picture is shown without the grid over it.
    Show(puzzleGrid, face_ != Face::Complete);
    Show(selectDifficultyPanel, face_ == Face::Select);
    Show(puzzleProgressPanel, face_ == Face::Progress);
    Show(puzzleCompletePanel, face_ == Face::Complete);
    const char* header =
        face_ == Face::Select ? "Select_Difficulty" : (face_ == Face::Progress ? "In_Progress" : "Completed");
    const char* button = face_ == Face::Select ? "ButtonPlay" : (face_ == Face::Progress ? "Continue" : "Share");
    if (dialogHeader) dialogHeader->SetText(MyLang::Get(header, "UI"));
    if (continueButton) continueButton->SetText(MyLang::Get(button, "UI"), face_ == Face::Complete);
    if (puzzleLabel) {
        puzzleLabel->node().SetActive(face_ == Face::Complete);
        const auto info = PuzzleLevels::currentPuzzleInfo();
        // Without puzzle info the label is emptied, so it cannot keep an earlier puzzle's name.
        if (face_ == Face::Complete) puzzleLabel->SetText(info ? info->PellamoName() : std::string());
    }
}

void SelectDifficultyDialogControl::OnButtonClick() {
    if (face_ == Face::Complete) {
        SharePuzzleImage::ShareNow();
        return;
    }
    // Stored before the scene is loaded, so the board opens with the setting already at the
    // started puzzle's size. On the selector's face the player's own choice stays as it is.
    if (const int n = OwnSize(); n != 0) AppSettings::SetPuzzlePiecesPerSide(n);
    if (auto* loader = GetComponent<SceneLoader>()) {
        loader->LoadScene();
        return;
    }
    // The board still opens without a loader on this node, through the static call with a fixed
    // scene.
    platform::Log::Error("SelectDifficultyDialogControl: no SceneLoader on " + name() + "; opening the board");
    SceneLoader::LoadScene(Scenes::PuzzlePlay);
}

// A result of 0 means that the stored setting applies: the grid follows it and the button stores
// nothing. A puzzle in progress saved with 6 pieces per side gives 6 while that size is offered,
// and 0 when it is not.
int SelectDifficultyDialogControl::OwnSize() const {
    if (face_ == Face::Select) return 0;
    const int n = PuzzleProgressSaver::GetPuzzlePiecesPerSide();
    return PuzzleSizes::IsOffered(n) ? n : 0;
}

// Reports the face, the size in effect and the choices on offer. Without a selector panel the
// "offered" list is empty, not absent.
void SelectDifficultyDialogControl::DescribeState(nlohmann::ordered_json& node) const {
    nlohmann::ordered_json offered = nlohmann::ordered_json::array();
    if (selectDifficultyPanel)
        for (const PellamoDifficultyPanel* panel :
             selectDifficultyPanel->GetComponentsInChildren<PellamoDifficultyPanel>(true))
            offered.push_back(panel->piecesPerSide);
    node["difficulty"] = {{"face", FaceName(face_)},
                          {"piecesPerSide", OwnSize() != 0 ? OwnSize() : AppSettings::PuzzlePiecesPerSide()},
                          {"offered", offered}};
    // Has to come after the assignment above, which replaces the whole "difficulty" object and
    // would drop these keys.
    AddPlayStyleState(node["difficulty"]);
}

} // namespace pellamo
