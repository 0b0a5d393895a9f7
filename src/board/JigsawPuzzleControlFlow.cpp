// The board's play flow: start, generate, the drop-down into the docks, the next puzzle and the
// completion sequence.

#include <algorithm>
#include <cmath>

#include "board/SharedBoard.h"
#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzleImage.h"
#include "catalogue/AppSettings.h"
#include "catalogue/CcPanel.h"
#include "catalogue/OwnPhotoLibrary.h"
#include "catalogue/PuzzleLevels.h"
#include "handling/JigsawDockManager.h"
#include "handling/PuzzlePartDock.h"
#include "handling/PuzzlePartDragHandler.h"
#include "platform/io/AssetFetch.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/io/Resources.h"
#include "platform/render/ImageIO.h"
#include "shell/FinishCard.h"
#include "shell/Stars.h"

namespace pellamo {
namespace {

using platform::Ref;
using platform::Vector2;
using State = JigsawPuzzlePart::State;

// A puzzle whose picture is missing still plays, on a plain white sheet.
PuzzlePicture BlankPicture() {
    // Opaque white, so the pieces cut from it are visible and the board plays as usual.
    return std::make_shared<const platform::Image>(1024, 1024, platform::Color32{255, 255, 255, 255});
}

PuzzlePicture LoadPictureFile(const std::string& path) {
    const auto file = OwnPhotoLibrary::ResolvePicture(path);
    if (!file) return nullptr;
    platform::Image image = platform::ImageIO::Load(*file);
    if (image.Empty()) return nullptr;
    return std::make_shared<const platform::Image>(std::move(image));
}

// The picture a side x side board cuts; a large master that does not load falls back to the
// 1024 copy, and a missing copy to the blank sheet.
PuzzlePicture LoadPicture(const PuzzleInfo& info, const std::string& path) {
    PuzzlePicture picture = info.LoadTextureFromRes(path, LoadPictureFile);
    if (!picture && path != info.GetImageResPath()) picture = info.LoadTextureFromRes(LoadPictureFile);
    return picture ? picture : BlankPicture();
}

} // namespace

// ----- lifecycle -----

void JigsawPuzzleControl::Start() {
    // Sets the baseline for CountPlayTime, whose first delta is then measured from here.
    _lastRealtimeSinceStartup = platform::Time::realtimeSinceStartup();
    // The first state is set without a fade. Later changes of the setting arrive through the
    // subscription below and do fade.
    SetHintImageInstant(AppSettings::ShowHintImage() && !AppSettings::HideImageHintIfPuzzleChanged());
    hintSettingSubscription_ = AppSettings::OnShowHintImageChanged.Subscribe([this] { HintImageOnOff(); });
    if (largeButtonPanel) largeButtonPanel->SetActive(false);
    PlayCurrentPuzzle();
}

// ----- starting a puzzle -----

void JigsawPuzzleControl::HidePlayButtons() {
    // A restored board has no drop-down to fly the large buttons out: they go here, or they would
    // lie over the trays of the next board.
    HideLargeButtonsAnimated();
    if (finishCard) finishCard->Hide();
    HideStars();
    if (ccPanel) ccPanel->Hide();
    ShowSmallReloadButton(false);
}

void JigsawPuzzleControl::SetPicture(PuzzlePicture picture) {
    // After this call hintTexture_ is never null, since a null argument is replaced by the blank
    // sheet.
    hintTexture_ = picture ? std::move(picture) : BlankPicture();
}

void JigsawPuzzleControl::PreparePicture(const PuzzleInfo& info) {
    picturePath_ = info.GetBoardImageResPath(AppSettings::PuzzlePiecesPerSide());
    SetPicture(LoadPicture(info, picturePath_));
    if (jigsawPuzzleImage) jigsawPuzzleImage->Init(hintTexture_, info);
}

void JigsawPuzzleControl::UsePictureForSide(int n) {
    // A restored board may be of another size than the one chosen: it cuts the picture of its own.
    const std::optional<PuzzleInfo> info = PuzzleLevels::currentPuzzleInfo();
    if (!info) return;
    const std::string path = info->GetBoardImageResPath(n);
    if (path == picturePath_ || platform::AssetFetch::Ensure(path) == platform::AssetState::Fetching) return;
    picturePath_ = path;
    SetPicture(LoadPicture(*info, path));
    if (jigsawPuzzleImage) jigsawPuzzleImage->Init(hintTexture_, *info);
}

void JigsawPuzzleControl::PlayCurrentPuzzle() {
    HidePlayButtons();
    const std::optional<PuzzleInfo> info = PuzzleLevels::currentPuzzleInfo();
    if (!info) {
        platform::Log::Warning("PlayCurrentPuzzle: no current puzzle");
        return;
    }
    // The browser build downloads a picture the first time a board needs it.
    const std::string path = info->GetBoardImageResPath(AppSettings::PuzzlePiecesPerSide());
    if (platform::AssetFetch::Ensure(path) == platform::AssetState::Fetching) {
        StartSequence(PlayWhenPictureArrives(path));
        return;
    }
    PreparePicture(*info);
    PlayOrShowLoadedPuzzle();
}

// The path is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle during the wait.
platform::Sequence JigsawPuzzleControl::PlayWhenPictureArrives(std::string resImagePath) {
    co_await platform::AssetFetch::Arrival(resImagePath);
    PlayCurrentPuzzle();
}

// Unlike PlayCurrentPuzzle, this goes straight to GenerateSequence without trying LoadPuzzle, so a
// saved board is not brought back.
void JigsawPuzzleControl::RePlayCurrentPuzzle() {
    HidePlayButtons();
    const std::optional<PuzzleInfo> info = PuzzleLevels::currentPuzzleInfo();
    if (!info) {
        platform::Log::Warning("RePlayCurrentPuzzle: no current puzzle");
        return;
    }
    PreparePicture(*info);
    StopFlowSequences();
    flow_ = StartSequence(GenerateSequence());
}

void JigsawPuzzleControl::PlayOrShowLoadedPuzzle() {
    NotifyAd(kAdBeforePlayPuzzle);
    // Whatever the progress record says, a save file that restores is the board the player left;
    // a shared board is the room's, never the player's own save.
    if (!SharedBoard::Current() && LoadPuzzle("")) return;
    StopFlowSequences();
    flow_ = StartSequence(GenerateSequence());
}

platform::Sequence JigsawPuzzleControl::GenerateSequence() {
    // Resources nothing refers to any more are freed by their owners; nothing to unload here.
    co_await platform::NextFrame();
    if (const auto& shared = SharedBoard::Current()) {
        // Every player of the room cuts the same pieces from the room's seed.
        platform::Random::Seed(shared->seed);
        Generate(shared->columns, shared->rows);
        co_return;
    }
    const int n = AppSettings::PuzzlePiecesPerSide();
    Generate(n, n);
}

void JigsawPuzzleControl::PlayNextPuzzle(bool infinite) {
    platform::Log::Info(std::string("**** IsDropDownCompleted = ") + (_isDropDownCompleted ? "True" : "False"));
    // The flag doubles as a lock. It is lowered at once, so a second press returns here until the
    // next board has dropped down or been restored.
    if (!_isDropDownCompleted) return;
    _isDropDownCompleted = false;
    HidePlayButtons();
    const std::optional<PuzzleInfo> next = PuzzleLevels::GetNextPuzzleInfo(infinite);
    if (!next) {
        // Nothing follows: the menu. The flag goes back up, as the board stays until the scene
        // switch at the frame's end.
        _isDropDownCompleted = true;
        LoadLevelMenuScene();
        return;
    }
    // Must precede the sequence: PlayOrShowLoadedPuzzle looks up the save by the current puzzle,
    // and would otherwise bring back the old one.
    PuzzleLevels::SetCurrentPuzzleInfo(*next);
    StopFlowSequences();
    flow_ = StartSequence(NextPuzzleSequence(*next));
}

platform::Sequence JigsawPuzzleControl::NextPuzzleSequence(PuzzleInfo info) {
    const std::string path = info.GetBoardImageResPath(AppSettings::PuzzlePiecesPerSide());
    if (platform::AssetFetch::Ensure(path) == platform::AssetState::Fetching)
        co_await platform::AssetFetch::Arrival(path);
    picturePath_ = path;
    SetPicture(LoadPicture(info, path));
    if (jigsawPuzzleImage) jigsawPuzzleImage->StartImageTransition(hintTexture_, info, 0.5f);
    co_await platform::Seconds(0.5);
    PlayOrShowLoadedPuzzle();
}

void JigsawPuzzleControl::StopFlowSequences() {
    StopSequence(flow_);
    StopSequence(dropDown_);
    StopSequence(clearing_);
    StopSequence(completion_);
    StopSequence(restore_);
    completionStarted_ = false;
    celebrating_ = false;
    if (celebrationSkipArea) celebrationSkipArea->SetActive(false);
}

// ----- the drop-down into the docks -----

double JigsawPuzzleControl::DropDownDelay(int pieceCount) {
    // Larger puzzles deal their pieces faster. The delay falls in a straight line from 0.08 s at 9
    // pieces to 0.08 - 0.001875 * 16 = 0.05 s at 25, and stays constant outside that range.
    const int m = platform::Clamp(pieceCount, 9, 25);
    return 0.08 - 0.001875 * static_cast<double>(m - 9);
}

// Decides which pieces are worth animating. In a horizontal bar 800 wide, a dock at x = 900 is out
// of sight. Without a dock manager the answer is true.
bool JigsawPuzzleControl::IsDockOnScreen(const PuzzlePartDock& dock) const {
    if (!dockManager) return true;
    const platform::Rect area = dockManager->node().rect();
    const Vector2 p = dock.node().anchoredPosition();
    if (dockManager->dockOrientation == DockOrientation::Horizontal) return p.x < area.width;
    return std::fabs(p.y) < area.height;
}

void JigsawPuzzleControl::StartFalls(std::vector<Ref<JigsawPuzzlePart>>& list) {
    // Converts the target height into the board's scaled coordinates. With targetPosY -1200, scale
    // 0.5 and the board at y = 100, the result is -2400 - 100 = -2500. The lower limit on the
    // scale prevents a division by zero.
    const float fallY = targetPosY / std::max(Scale(), 1e-6f) - node().anchoredPosition().y;
    for (int y = 0; y < rowCount_; ++y) {
        for (int x = 0; x < columnCount_; ++x) {
            JigsawPuzzlePart* part = puzzleParts(x, y);
            if (!part) continue;
            list.emplace_back(part);
            // Each piece keeps its home x and so falls straight down. The random time makes the
            // pieces fall at different speeds, and its upper bound of 0.5 s matches the caller's
            // wait after StartFalls.
            const Vector2 target{GetPuzzlePartHomePosAtMovingRoot(*part).x, fallY};
            const float time = platform::Random::Range(0.08f, 0.5f);
            if (PuzzlePartDragHandler* handler = part->ppDragHandler())
                handler->GoToTargetPoint(time, target, State::AtTargetPoint);
        }
    }
}

platform::Sequence JigsawPuzzleControl::DropDownPuzzleAndMoveToDocksAnimated() {
    _isDropDownCompleted = false;
    if (dockManager) dockManager->InitDockControls(GetPuzzlePartSize());
    HideLargeButtonsAnimated();
    co_await platform::NextFrame();
    // One surface height plus one piece height down: 1000 and 120 give -1120. It must be set
    // before StartFalls, which reads it.
    targetPosY = -RootSurface().rect().height - GetPuzzlePartSize().y;
    co_await platform::Seconds(0.3);
    if (jigsawPuzzleImage) jigsawPuzzleImage->ShowImage(false, 0.5f);
    co_await platform::Seconds(0.5);
    PlayClip(diassembleSound, "DiassembleSound", 1.0f);
    co_await platform::Seconds(0.2);

    std::vector<Ref<JigsawPuzzlePart>> list;
    StartFalls(list);
    // Docks are created in list order, so shuffling here is what mixes the pieces in the bar.
    platform::Random::Shuffle(list);
    co_await platform::Seconds(0.5);

    for (auto& part : list)
        if (part && dockManager) dockManager->CreateDock(*part);
    co_await platform::NextFrame();

    const double delay = DropDownDelay(static_cast<int>(list.size()));
    for (auto& part : list) {
        if (!part) continue;
        PuzzlePartDragHandler* handler = part->ppDragHandler();
        if (!handler) continue;
        // Pieces whose dock is out of view jump there with no delay, so only visible docks cost
        // time. With 100 pieces and 10 docks in view, the deal takes about 10 * 0.05 = 0.5 s
        // instead of 5 s.
        if (!part->dock || !IsDockOnScreen(*part->dock)) {
            handler->GoToDock(0.0f, true);
            continue;
        }
        co_await platform::Seconds(delay);
        // The piece and its handler are looked up again because either may have gone during the
        // delay.
        if (part && part->ppDragHandler()) part->ppDragHandler()->GoToDock(0.2f, false);
    }

    // Raised before the event, so listeners already find the board enabled.
    SetIsDropDownCompleted(true);
    platform::Log::Info("* onPuzzleLoaded.Invoke();");
    onPuzzleLoaded.Invoke();
    ShowSmallReloadButton(true);
}

// ----- completion -----

platform::Sequence JigsawPuzzleControl::PuzzleCompleted() {
    RaiseStarCount();
    SavePuzzle("");
    NotifyAd(kAdPuzzleCompleted);
    _isPuzzleEnabled = false;
    LogPuzzleCompleteEvent();
    CountPuzzleOfTheDay();
    ShowSmallReloadButton(false);
    PlayClip(completeSound, "CompleteSound", 1.0f);
    celebrating_ = true;
    if (celebrationSkipArea) celebrationSkipArea->SetActive(true);
    if (jigsawPuzzleImage) jigsawPuzzleImage->ShowImage(true, 0.8f);
    co_await platform::Seconds(1.0);

    if (const float zoomTime = ZoomToBase(); zoomTime > 0.0f) co_await platform::Seconds(zoomTime);
    if (stars) {
        co_await platform::Seconds(ShowStars(lastFinish_.stars));
        co_await platform::Seconds(0.5);
    }
    if (Ref<platform::Node> balloons = balloonGenerator) {
        balloons->SetActive(true);
        // The awaiter is a named local: GCC 12 destroys a capturing lambda temporary inside a
        // co_await expression twice, which released the captured reference twice.
        auto gone = platform::WaitUntil([balloons] { return !balloons || !balloons->activeSelf(); });
        co_await gone;
    }
    if (Ref<JigsawPuzzleImage> picture = jigsawPuzzleImage) {
        picture->PlayAnimalSoundAndName();
        auto named = platform::WaitUntil([picture] { return !picture || !picture->isSoundPlaying(); });
        co_await named;
    }
    EndCelebration();
}

bool JigsawPuzzleControl::SkipCelebration() {
    if (!celebrating_) return false;
    platform::Log::Info("PuzzleControl: celebration skipped");
    StopSequence(completion_);
    if (balloonGenerator) balloonGenerator->SetActive(false);
    if (jigsawPuzzleImage) {
        jigsawPuzzleImage->StopSound();
        jigsawPuzzleImage->ShowImage(true, 0.0f);
    }
    if (stars) {
        stars->SetActive(true);
        if (auto* row = stars->GetComponent<Stars>()) row->ShowStars(lastFinish_.stars);
    }
    EndCelebration();
    return true;
}

void JigsawPuzzleControl::EndCelebration() {
    celebrating_ = false;
    if (celebrationSkipArea) celebrationSkipArea->SetActive(false);
    if (finishCard) finishCard->Show(columnCount_, lastFinish_.seconds, lastFinish_.previousBestSecs);
    ShowCcInfo();
    if (jigsawPuzzleImage) jigsawPuzzleImage->SetRaycastBlock(true);
    ShowLargeButtons();
    LoadSceneOfSceneLoader();
}

} // namespace pellamo
