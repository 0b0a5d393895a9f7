// PuzzlePartDragHandler: the move animations (home, dock, group, target point) and the
// offset zeroing. Every move is linear in time: progress grows by clamp(dt / duration, 0, 1)
// per animated frame, and a frame is animated only while progress was below 1 when it began.

#include <algorithm>

#include "access/AccessibilitySettings.h"
#include "board/JigsawPuzzleControl.h"
#include "handling/JigsawDockManager.h"
#include "handling/JigsawPuzzleGroup.h"
#include "handling/PuzzlePartDock.h"
#include "handling/PuzzlePartDragHandler.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "shell/MySounds.h"

namespace pellamo {

using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float kShortest = 0.01f; // at or below this a move jumps straight to its end

float Advance(float progress, float duration) {
    return progress + platform::Clamp(platform::Time::deltaTime() / duration, 0.0f, 1.0f);
}

// The last frame's step may carry progress past 1; the piece never overshoots its target.
Vector2 LerpTo(Vector2 start, Vector2 target, float progress) {
    return Vector2::Lerp(start, target, std::min(progress, 1.0f));
}

} // namespace

float PuzzlePartDragHandler::ClampDuration(float duration) {
    return platform::Clamp(duration, kShortest, 999.0f);
}

void PuzzlePartDragHandler::StartZeroOffset(float duration) {
    StartSequence(ZeroOffsetSequence(duration));
}

platform::Sequence PuzzlePartDragHandler::ZeroOffsetSequence(float duration) {
    isZeroOffsetWorking = true;
    float remaining = duration;
    while (remaining > 0.0f) {
        const float k = platform::Clamp((duration - remaining) / duration, 0.0f, 1.0f);
        moveOffset3 = moveOffset3 + (Vector3{} - moveOffset3) * k;
        remaining -= platform::Time::deltaTime();
        co_await platform::NextFrame();
    }
    moveOffset3 = {};
    isZeroOffsetWorking = false;
}

void PuzzlePartDragHandler::GoToHome(float duration) {
    if (puzzlePart() && Board()) StartSequence(GoToHomeSequence(duration));
}

platform::Sequence PuzzlePartDragHandler::GoToHomeSequence(float duration) {
    duration = ClampDuration(AccessibilitySettings::Flight(duration));
    JigsawPuzzlePart& part = *puzzlePart();
    platform::Ref<JigsawPuzzleControl> board = Board();
    platform::Log::Info("GoToHome " + part.PuzzlePartName());
    MySounds::PlayClip(goHomeSound, kGoHomeSoundId, 1.0f);
    ReparentInto(board->movingRoot.Get());
    co_await platform::NextFrame();
    if (!board) co_return;
    platform::Sequence slide =
        SlideSequence(board->GetPuzzlePartHomePosAtMovingRoot(part), duration, Space::Local, true);
    co_await slide;
    part.SetState(State::Home);
    if (part.dock) part.dock->RemoveDock();
    isMoving = false;
    co_await platform::NextFrame();
    if (!board) co_return;
    ReparentInto(board->puzzleRootObj.Get());
    node().SetLocalScale({1.0f, 1.0f, 1.0f});
    node().SetAnchoredPosition(board->GetPuzzlePartAnchoredHomePos(part));
    node().SetAsFirstSibling(); // placed pieces draw beneath loose ones
    board->OnPuzzlePartHome(part);
}

void PuzzlePartDragHandler::GoToDock(float duration, bool silent) {
    if (puzzlePart()) StartSequence(GoToDockSequence(duration, silent));
}

platform::Sequence PuzzlePartDragHandler::GoToDockSequence(float duration, bool silent) {
    JigsawPuzzlePart& part = *puzzlePart();
    if (!part.dock) {
        platform::Log::Error("doGoToDock: puzzlePart.dock == null");
        co_return;
    }
    duration = platform::Clamp(AccessibilitySettings::Flight(duration), 0.0f, 999.0f);
    SetBlocksRaycasts(false);
    for (int i = 0; i < 10 && isMoving; ++i) co_await platform::Seconds(0.1);
    if (!silent && duration > kShortest) MySounds::PlayClip(goToDockSound, kGoToDockSoundId, 1.0f);
    const Vector3 start = node().position();
    if (duration >= kShortest) {
        if (JigsawPuzzleControl* board = Board()) ReparentInto(board->movingRoot.Get());
        co_await platform::NextFrame();
        if (duration > kShortest) {
            part.SetState(State::Moving);
            isMoving = true;
            for (float progress = 0.0f; progress < 1.0f;) {
                if (!RetargetLostDock()) co_return;
                progress = Advance(progress, duration);
                node().SetPosition(Vector3(LerpTo(start.xy(), part.dock->GetWorldPos(), progress)));
                part.dock->UpdateDockSize(true);
                co_await platform::NextFrame();
            }
        }
    }
    if (RetargetLostDock()) FinishInDock(*part.dock);
}

// The dock the piece flies to may be removed on the way (or the flight may start while it is
// collapsing). The piece then gets a new dock in the emptiest dock control; with no dock manager
// it is left loose on the board. Answers whether the flight can go on.
bool PuzzlePartDragHandler::RetargetLostDock() {
    JigsawPuzzlePart& part = *puzzlePart();
    if (part.dock && !part.dock->IsRemoving()) return true;
    platform::Log::Warning("doGoToDock: the dock went away during the flight, " + part.PuzzlePartName());
    JigsawPuzzleControl* board = Board();
    JigsawDockManager* manager = board && board->dockManager ? board->dockManager.Get() : JigsawDockManager::instance();
    if (manager && manager->CreateDock_MinSiblings(part)) return true;
    isMoving = false;
    SetBlocksRaycasts(true);
    if (board) ReparentInto(board->puzzleRootObj.Get());
    part.SetState(State::Dragging);
    return false;
}

void PuzzlePartDragHandler::FinishInDock(PuzzlePartDock& dock) {
    JigsawPuzzlePart& part = *puzzlePart();
    isMoving = false;
    part.SetState(State::Docked);
    SetBlocksRaycasts(true);
    dock.isDockInitialized = true;
    const Vector2 world = dock.GetWorldPos();
    node().SetPosition({world.x, world.y, 0.0f});
    node().SetParent(&dock.node(), true);
    dock.UpdateDockSize(true);
    const Vector2 seat = dock.GetAdjustedAnchoredPos();
    node().SetAnchoredPosition3D({seat.x, seat.y, 0.0f});
}

void PuzzlePartDragHandler::GoToPuzzleGroup(JigsawPuzzleGroup& group, float duration) {
    if (puzzlePart()) StartSequence(GoToPuzzleGroupSequence(&group, duration));
}

platform::Sequence PuzzlePartDragHandler::GoToPuzzleGroupSequence(platform::Ref<JigsawPuzzleGroup> group,
                                                                  float duration) {
    duration = ClampDuration(AccessibilitySettings::Flight(duration));
    JigsawPuzzlePart& part = *puzzlePart();
    platform::Log::Info("GoToPuzzleGroup " + part.PuzzlePartName());
    MySounds::PlayClip(goHomeSound, kGoHomeSoundId, 1.0f);
    co_await platform::NextFrame();
    if (!group) co_return;
    node().SetParent(&group->node(), true);
    co_await platform::NextFrame();
    if (!group) co_return;
    const Vector2 target = group->AddPuzzlePartToGroup(part);
    platform::Sequence slide = SlideSequence(target, duration, Space::Local, true);
    co_await slide;
    if (!group) co_return;
    part.SetState(State::Grouped);
    if (part.dock) part.dock->RemoveDock();
    node().SetAnchoredPosition3D({target.x, target.y, 0.0f});
    group->CreateShadow(part);
    isMoving = false;
}

void PuzzlePartDragHandler::GoToTargetPoint(float duration, Vector2 target, State finalState) {
    if (puzzlePart()) StartSequence(GoToTargetPointSequence(duration, target, finalState, Space::Local));
}

void PuzzlePartDragHandler::GoToTargetPointWorld(float duration, Vector2 target, State finalState) {
    if (puzzlePart()) StartSequence(GoToTargetPointSequence(duration, target, finalState, Space::World));
}

// Only a slide measured in the moving root hands the piece back to the puzzle root; a world
// target may lie anywhere, so the piece stays where its caller wants it.
platform::Sequence PuzzlePartDragHandler::GoToTargetPointSequence(float duration, Vector2 target, State finalState,
                                                                  Space space) {
    duration = ClampDuration(AccessibilitySettings::Flight(duration));
    if (JigsawPuzzleControl* board = Board()) ReparentInto(board->movingRoot.Get());
    co_await platform::NextFrame();
    platform::Sequence slide = SlideSequence(target, duration, space, false);
    co_await slide;
    puzzlePart()->SetState(finalState);
    PlaceAt(target, space);
    if (space == Space::Local)
        if (JigsawPuzzleControl* board = Board()) ReparentInto(board->puzzleRootObj.Get());
    isMoving = false;
}

// The straight slide every move but the dock flight shares (that one chases a dock that may
// move). It leaves the piece on its last animated point; the caller settles it exactly.
platform::Sequence PuzzlePartDragHandler::SlideSequence(Vector2 target, float duration, Space space, bool followDock) {
    if (duration <= kShortest) co_return;
    JigsawPuzzlePart& part = *puzzlePart();
    const Vector2 start = space == Space::World ? node().position().xy() : node().localPosition().xy();
    part.SetState(State::Moving);
    isMoving = true;
    for (float progress = 0.0f; progress < 1.0f;) {
        progress = Advance(progress, duration);
        PlaceAt(LerpTo(start, target, progress), space);
        if (followDock && part.dock) part.dock->UpdateDockSize(true);
        co_await platform::NextFrame();
    }
}

void PuzzlePartDragHandler::PlaceAt(Vector2 point, Space space) {
    if (space == Space::World) node().SetPosition(Vector3(point));
    else node().SetLocalPosition(Vector3(point));
}

} // namespace pellamo
