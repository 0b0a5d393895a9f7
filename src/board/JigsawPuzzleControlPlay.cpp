// The board while the puzzle is played: the frame work (alignment, change events, autosave, play
// time), clearing loose pieces, hiding inner pieces, the hint fade and saving.

#include <cmath>
#include <memory>

#include "board/SharedBoard.h"
#include "board/JigsawPuzzleControl.h"
#include "board/SavingNotice.h"
#include "catalogue/AppSettings.h"
#include "catalogue/PuzzleLevels.h"
#include "handling/JigsawDockManager.h"
#include "handling/PuzzlePartDock.h"
#include "handling/PuzzlePartDragHandler.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/io/FileWriteQueue.h"
#include "platform/core/Time.h"

namespace pellamo {
namespace {

using platform::Ref;
using platform::Vector2;
using State = JigsawPuzzlePart::State;

// The change event fires at most this often, and saves happen at most this often, in real time.
constexpr double kChangeEventInterval = 0.2;
constexpr double kAutoSaveInterval = 10.0;

bool IsBorderPart(const JigsawPuzzlePart& part) {
    return !part.IsInnerPuzzlePart();
}

} // namespace

// Raising the flag also enables the puzzle; lowering it leaves _isPuzzleEnabled as it was, so
// saving and the play clock are not cut off by a false.
void JigsawPuzzleControl::SetIsDropDownCompleted(bool value) {
    _isDropDownCompleted = value;
    if (value) _isPuzzleEnabled = true;
}

// The two flags are consumed separately: RaiseChangeEventIfDue lowers the first, SavePuzzle the
// second, each at its own pace.
void JigsawPuzzleControl::MarkPuzzleChanged() {
    _isPuzzleChangedNeedToInvoke = true;
    _isPuzzleChangedNeedToSave = true;
}

// ----- frame work -----

void JigsawPuzzleControl::Update() {
    AlignMovingRoot();
    PlaceHiddenPanel();
    RaiseChangeEventIfDue();
    AutoSaveIfDue();
    CountPlayTime();
}

void JigsawPuzzleControl::AlignMovingRoot() {
    if (!movingRoot) return;
    const auto corners = node().GetWorldCorners();
    // Corners 0 and 2 lie opposite each other, so their mean is the centre wherever the pivot is.
    // Only x and y are taken over below; movingRoot keeps its own depth.
    const platform::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    movingRoot->SetPosition({centre.x, centre.y, movingRoot->position().z});
    movingRoot->SetLocalScale(node().localScale());
}

void JigsawPuzzleControl::PlaceHiddenPanel() {
    if (!hiddenPanel || !dockManager) return;
    if (dockManager->dockOrientation == DockOrientation::Horizontal)
        hiddenPanel->SetAnchoredPosition({node().rect().width, 0.0f});
    else platform::Log::Error("NOT IMPLEMENTED");
}

void JigsawPuzzleControl::RaiseChangeEventIfDue() {
    const double now = platform::Time::realtimeSinceStartup();
    // A change inside the interval leaves its flag up, so a burst becomes one event: changes 0.05
    // s and 0.15 s after the last event are both answered by the first frame past 0.2 s.
    if (!_isPuzzleChangedNeedToInvoke || !(now - timeOfLastPuzzleChangedEvent > kChangeEventInterval)) return;
    // Lowered before the handlers run, so a change that a handler makes itself raises the flag
    // again and gets its own event later.
    _isPuzzleChangedNeedToInvoke = false;
    timeOfLastPuzzleChangedEvent = now;
    onPuzzleChanged.Invoke();
    if (!HasUnplacedBorderPuzzleParts() && HasHiddenInnerPuzzleParts()) UnhideInnerPuzzleParts();
}

void JigsawPuzzleControl::AutoSaveIfDue() {
    const double now = platform::Time::realtimeSinceStartup();
    if (!IsPuzzleEnabled() || !_isPuzzleChangedNeedToSave || !(now - puzzleSaveTimeout > kAutoSaveInterval)) return;
    // Holds the time of the last autosave attempt, not a deadline. It is stamped before the save,
    // so an attempt that SavePuzzle turns down also waits the full interval before the next one.
    puzzleSaveTimeout = now;
    SavePuzzle("", platform::WriteMode::Queued);
}

void JigsawPuzzleControl::CountPlayTime() {
    const double now = platform::Time::realtimeSinceStartup();
    const double delta = now - _lastRealtimeSinceStartup;
    // Moved on even when the time is not counted, so a long gap is dropped whole: after 30 s away
    // this frame adds nothing and the next adds only its own length.
    _lastRealtimeSinceStartup = now;
    // A longer gap means the app was in the background; that is not play.
    if (delta < 1.0 && IsPuzzleEnabled()) PuzzlePlayTimeSecsNew += delta;
}

// ----- saving -----

void JigsawPuzzleControl::SavePuzzle(const std::string& filename, platform::WriteMode mode) {
    // PuzzleCompleted depends on this order: it saves first and only then lowers _isPuzzleEnabled,
    // after which every save stops here.
    if (!IsPuzzleEnabled()) {
        platform::Log::Warning("PuzzleControl.SavePuzzle: IsPuzzleEnabled == false, not saving");
        return;
    }
    if (SharedBoard::Current()) return; // the room's server keeps a shared board
    platform::Log::Info("PuzzleControl.SavePuzzle()");
    if (!_isPuzzleChangedNeedToSave) {
        platform::Log::Info("PuzzleControl.SavePuzzle: Puzzle not changed, ignore saving.");
        return;
    }
    // Lowered before the writes start, so that a change made later, or a failed outcome reported
    // through TrackSave, can raise it again without being wiped out.
    _isPuzzleChangedNeedToSave = false;
    if (!movingRoot) {
        platform::Log::Error("PuzzleControl.SavePuzzle: movingRoot == null, do not save.");
        return;
    }
    const int progress = GetPuzzleProgress();
    std::string id = filename;
    if (id.empty())
        if (const auto info = PuzzleLevels::currentPuzzleInfo()) id = info->id;
    if (id.empty()) {
        platform::Log::Error("PuzzleControl.SavePuzzle: no puzzle id, do not save.");
        return;
    }
    const int n = AppSettings::PuzzlePiecesPerSide();
    // The count must match the writes that are given this callback: with no progress only the
    // progress record is written, otherwise the save file too. With a count too high the round
    // would never settle.
    const platform::WriteDone done = TrackSave(progress > 0 ? 2 : 1);
    RecordProgress(id, n, progress, platform::RoundToEven(PuzzlePlayTimeSecsNew), mode, done);
    if (progress > 0) WriteSaveFile(id, n, mode, done);
}

// Numbers the save and returns the callback that its writes share. Only the last answer reports,
// and one failure fails the round: with two writes, true then false leaves waiting at 1, then 0,
// reports a failure and marks the board for saving again.
platform::WriteDone JigsawPuzzleControl::TrackSave(int writes) {
    struct Round {
        int waiting;
        bool failed = false;
    };
    const int number = ++queuedSave_;
    // Shared, because each write may hold its own copy of the callback and all copies must count
    // down the same round.
    auto round = std::make_shared<Round>(Round{writes});
    return [board = Ref<JigsawPuzzleControl>(this), number, round](bool written) {
        round->failed = round->failed || !written;
        if (--round->waiting > 0 || !board) return; // a board gone has saved again on leaving
        // A newer save already answered holds the whole board: this older outcome tells nothing.
        if (number < board->settledSave_) return;
        board->settledSave_ = number;
        SavingNotice::Report(!round->failed);
        // What failed to reach the disk is still only in memory: the next save writes it again.
        if (round->failed) board->_isPuzzleChangedNeedToSave = true;
    };
}

// Leaving the board, pausing and quitting wait for the disk: an autosave still queued (even when
// nothing changed since) is written first. Its outcome comes back through the main thread's
// queue, a frame later, so a save not yet answered is written again now rather than trusted.
void JigsawPuzzleControl::SaveBeforeStop() {
    platform::FileWriteQueue::Flush();
    // With queuedSave_ at 4 and settledSave_ at 3, save 4 is unanswered; without the raised flag
    // SavePuzzle would return early as unchanged.
    if (settledSave_ < queuedSave_) _isPuzzleChangedNeedToSave = true;
    SavePuzzle("");
}

void JigsawPuzzleControl::OnDisable() {
    SaveBeforeStop();
}

void JigsawPuzzleControl::OnApplicationPause(bool paused) {
    if (paused) SaveBeforeStop();
}

void JigsawPuzzleControl::OnApplicationQuit() {
    SaveBeforeStop();
}

// ----- clearing loose pieces -----

const JigsawPuzzleControl::PartCensus& JigsawPuzzleControl::Census() const {
    PartCensus& c = census_;
    const uint64_t states = JigsawPuzzlePart::StateRevision();
    const uint64_t structure = platform::Node::StructureRevision();
    if (c.counted && c.stateRevision == states && c.gridRevision == gridRevision_ && c.structureRevision == structure)
        return c;
    c = PartCensus{states, gridRevision_, structure, true};
    for (const auto& ref : grid_) {
        const JigsawPuzzlePart* part = ref.Get();
        if (!part) continue;
        // The Dragging state also covers a piece let go and lying loose on the board, not just one
        // under a finger.
        c.anyLoose = c.anyLoose || part->state() == State::Dragging;
        c.anyBorderUnplaced = c.anyBorderUnplaced || (IsBorderPart(*part) && part->state() != State::Home);
        c.anyHidden = c.anyHidden || part->state() == State::Hidden;
    }
    return c;
}

bool JigsawPuzzleControl::HasUnplacedPuzzlePartsOnMovingRoot() const {
    return Census().anyLoose;
}

void JigsawPuzzleControl::ClearUnplacedPuzzlePartsAnimated() {
    if (!HasUnplacedPuzzlePartsOnMovingRoot()) return;
    // Only one clearing pass may run. A stopped pass leaves _isDropDownCompleted down, and the new
    // one raises it at its end.
    StopSequence(clearing_);
    clearing_ = StartSequence(ClearUnplacedSequence());
}

platform::Sequence JigsawPuzzleControl::ClearUnplacedSequence() {
    // While this is down PlayNextPuzzle does nothing. _isPuzzleEnabled is untouched, so play time
    // still counts during the clearing.
    _isDropDownCompleted = false;
    co_await platform::Seconds(0.2);
    // A copy, since the loop spans frames in which grid_ may change. Each piece is tested again at
    // its turn, as it may have gone or been placed meanwhile.
    std::vector<Ref<JigsawPuzzlePart>> parts(grid_.begin(), grid_.end()); // columns, then rows
    for (Ref<JigsawPuzzlePart>& part : parts) {
        if (!part || part->state() != State::Dragging) continue;
        if (!part->dock) {
            if (!dockManager) continue;
            dockManager->CreateDock_MinSiblings(*part);
            // A new dock gets one frame before the piece is sent to it; the piece can vanish in
            // that frame, hence the second test.
            co_await platform::NextFrame();
            if (!part) continue;
        }
        if (PuzzlePartDragHandler* handler = part->ppDragHandler()) handler->GoToDock(0.0f, true);
    }
    SetIsDropDownCompleted(true);
}

// ----- hiding inner pieces -----

bool JigsawPuzzleControl::HasUnplacedBorderPuzzleParts() const {
    return Census().anyBorderUnplaced;
}

bool JigsawPuzzleControl::HasHiddenInnerPuzzleParts() const {
    return Census().anyHidden;
}

void JigsawPuzzleControl::ShowHideInnerPuzzleParts() {
    // With nothing hidden and the border complete neither branch runs: pieces hidden then would be
    // brought back by the next change event.
    if (HasHiddenInnerPuzzleParts()) UnhideInnerPuzzleParts();
    else if (HasUnplacedBorderPuzzleParts()) HideInnerPuzzleParts();
}

void JigsawPuzzleControl::HideInnerPuzzleParts() {
    if (!hiddenPanel) {
        platform::Log::Error("hiddenPanel == null");
        return;
    }
    float y = 0.0f;
    // Stacks the pieces downwards with a quarter of a piece between them: a height of 100 gives y
    // = 0, -125, -250.
    const float step = 1.25f * GetPuzzlePartSize().y;
    for (JigsawPuzzlePart* part : AllPuzzleParts()) {
        if (!part->IsInnerPuzzlePart()) continue;
        // Placed pieces and pieces in flight stay where they are.
        if (part->state() != State::Docked && part->state() != State::Dragging) continue;
        part->SetState(State::Hidden);
        part->node().SetParent(hiddenPanel.Get(), false);
        part->node().SetAnchoredPosition({0.0f, y});
        y -= step;
        if (PuzzlePartDock* dock = part->dock.Get()) dock->RemoveDock();
    }
}

void JigsawPuzzleControl::UnhideInnerPuzzleParts() {
    for (JigsawPuzzlePart* part : AllPuzzleParts()) {
        if (part->state() != State::Hidden) continue;
        part->SetState(State::Docked);
        if (dockManager) dockManager->CreateDock_MinSiblings(*part);
        // Shrunk to nothing, the piece does not show at its old place in the panel before GoToDock
        // takes over.
        part->node().SetLocalScale({0.0f, 0.0f, 1.0f});
        if (PuzzlePartDragHandler* handler = part->ppDragHandler()) handler->GoToDock(0.0f, true);
    }
}

// ----- hint image -----

void JigsawPuzzleControl::SetHintImageOpacity(float alpha) {
    // Kept even without a sink, because HintFade reads it as its starting point.
    hintOpacity_ = alpha;
    if (hintImageOpacitySink) hintImageOpacitySink(alpha);
}

void JigsawPuzzleControl::SetHintImageInstant(bool shown) {
    SetHintImageOpacity(shown ? 1.0f : 0.0f);
    if (puzzleHintImageBackground) puzzleHintImageBackground->SetActive(shown);
}

void JigsawPuzzleControl::HintImageOnOff() {
    // The new fade starts from the opacity reached so far, so switching in mid-fade does not jump.
    StopSequence(hintFade_);
    hintFade_ = StartSequence(HintFade(AppSettings::ShowHintImage()));
}

platform::Sequence JigsawPuzzleControl::HintFade(bool show) {
    // Needed for fading out as well: the background has to stay active until the last step.
    if (puzzleHintImageBackground) puzzleHintImageBackground->SetActive(true);
    const float a0 = hintOpacity_;
    const float a1 = show ? 1.0f : 0.0f;
    float elapsed = 0.0f;
    // A fadeDuration of zero skips the loop, and with it the division, and goes straight to the
    // end value.
    while (elapsed < fadeDuration) {
        // Linear: from 0.4 to 1, halfway through the duration gives 0.4 + 0.5 * 0.6 = 0.7.
        SetHintImageOpacity(a0 + platform::Clamp(elapsed / fadeDuration, 0.0f, 1.0f) * (a1 - a0));
        elapsed += platform::Time::deltaTime();
        co_await platform::NextFrame();
    }
    // The last step in the loop falls short of the end, so the exact value is set here.
    SetHintImageOpacity(a1);
    if (!show && puzzleHintImageBackground) puzzleHintImageBackground->SetActive(false);
}

} // namespace pellamo
