// JigsawPuzzleGroup: the moves of a whole group. Going home (all members become Home and are
// reported to the board one by one) and the slide back into the board viewport. Both are linear
// in time with durations clamped to [0.01, 999] s.

#include <algorithm>
#include <string>

#include "access/AccessibilitySettings.h"
#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzlePart.h"
#include "handling/JigsawPuzzleGroup.h"
#include "handling/PuzzlePartDock.h"
#include "handling/PuzzlePartDragHandler.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "shell/MySounds.h"

namespace pellamo {

using platform::Ref;
using platform::Vector2;
using platform::Vector3;
using PartState = JigsawPuzzlePart::State;

namespace {

// Besides keeping Advance from dividing by zero, this is the cut-off for animating: a duration
// clamped down to it fails the `> kShortest` tests, so the move jumps straight to its target.
constexpr float kShortest = 0.01f;

float ClampDuration(float duration) {
    return platform::Clamp(duration, kShortest, 999.0f);
}

// The step is the frame's share of the duration, capped at 1 so one slow frame cannot add more
// than the whole move. With 0.5 s and 0.1 s frames each call adds 0.2. The sum may pass 1 (0.9 +
// 0.2 = 1.1), so callers cap it before Lerp.
float Advance(float progress, float duration) {
    return progress + platform::Clamp(platform::Time::deltaTime() / duration, 0.0f, 1.0f);
}

// Half-open test: the minimum edges count as inside, the maximum edges do not.
bool Inside(const platform::Rect& r, Vector2 p) {
    return r.xMin() <= p.x && p.x < r.xMax() && r.yMin() <= p.y && p.y < r.yMax();
}

std::string PointText(Vector2 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

} // namespace

// One member that the board accepts is enough, since GoToHome then takes the whole group along.
bool JigsawPuzzleGroup::CanGroupGoHome() const {
    const JigsawPuzzleControl* board = Board();
    if (!board) return false;
    for (const Ref<JigsawPuzzlePart>& ref : puzzlePartList)
        if (ref && board->CanGoHome(*ref)) return true;
    return false;
}

// ----- going home -----

void JigsawPuzzleGroup::GoToHome(float duration) {
    platform::Log::Info("GoToHome " + node().name());
    if (!Board() || !MainPuzzlePart()) return;
    // Raised before the sequence starts, so CanTakeMerge and Turn refuse the group from here on.
    goingHome_ = true;
    StartSequence(GoToHomeSequence(duration));
}

// Flies the group's node to the main piece's home, then breaks the group up. Board and main piece
// are looked up again after the first wait because either may have gone by then.
platform::Sequence JigsawPuzzleGroup::GoToHomeSequence(float duration) {
    duration = ClampDuration(AccessibilitySettings::Flight(duration));
    Ref<JigsawPuzzleControl> board = Board();
    MySounds::PlayClip("", PuzzlePartDragHandler::kGoHomeSoundId, 1.0f);
    ReparentInto(board->movingRoot.Get());
    co_await platform::NextFrame();
    JigsawPuzzlePart* main = MainPuzzlePart();
    if (!board || !main) co_return;
    // Read after the reparenting, so the start is measured under the parent in which the flight
    // takes place.
    const Vector2 start = node().localPosition().xy();
    const Vector2 target = board->GetPuzzlePartAnchoredHomePos(*main);
    if (duration > kShortest) {
        state = State::Moving;
        isMoving = true;
        for (float progress = 0.0f; progress < 1.0f;) {
            progress = Advance(progress, duration);
            node().SetAnchoredPosition(Vector2::Lerp(start, target, std::min(progress, 1.0f)));
            co_await platform::NextFrame();
        }
    }
    ReparentInto(board->puzzleRootObj.Get());
    node().SetLocalScale({1.0f, 1.0f, 1.0f});
    // Sets the exact end point, which also covers the case where the duration was too short for
    // the loop to run.
    node().SetAnchoredPosition3D({target.x, target.y, 0.0f});
    isMoving = false;
    co_await platform::NextFrame();
    if (!board) co_return;
    PlacePiecesHome(*board);
    // Comes last: PlacePiecesHome has moved the pieces out from under this node, so they are not
    // destroyed with it.
    platform::Node::Destroy(&node());
}

// Each member in list order becomes Home and is reported, so completion is tested after each.
void JigsawPuzzleGroup::PlacePiecesHome(JigsawPuzzleControl& board) {
    const std::vector<Ref<JigsawPuzzlePart>> pieces = puzzlePartList;
    // The loop runs on a copy, so the group already counts as empty while the board handles each
    // report.
    puzzlePartList.clear();
    platform::Node* root = board.puzzleRootObj ? board.puzzleRootObj.Get() : &board.node();
    for (const Ref<JigsawPuzzlePart>& ref : pieces) {
        JigsawPuzzlePart* piece = ref.Get();
        if (!piece) continue;
        TakeShadowBack(*piece);
        piece->SetState(PartState::Home);
        if (PuzzlePartDock* dock = piece->dock.Get()) dock->RemoveDock();
        piece->puzzleGroup.Reset();
        piece->node().SetParent(root, true);
        // Needs the new parent first, because an anchored position is relative to the parent.
        piece->node().SetAnchoredPosition(board.GetPuzzlePartAnchoredHomePos(*piece));
        piece->node().SetAsFirstSibling(); // placed pieces draw beneath loose ones
        // Reported once the piece's state, parent and position are final, so the board sees it
        // fully placed.
        board.OnPuzzlePartHome(*piece);
    }
}

// ----- sliding back into view -----

bool JigsawPuzzleGroup::IsInsideViewport() const {
    // Tests only the group's node position, not the extent of its pieces.
    const JigsawPuzzleControl* board = Board();
    const platform::Node* viewport = board ? board->parentScrollView.Get() : nullptr;
    if (!viewport) return true; // no viewport: the whole board is in view
    const Vector3 world = node().position();
    const Vector2 pos = viewport->InverseTransformPoint(world).xy();
    const bool inside = Inside(viewport->rect(), pos);
    platform::Log::Info("isins=" + std::string(inside ? "True" : "False") + " worldPos=" + PointText(world.xy()) +
                        " pos=" + PointText(pos));
    return inside;
}

// Finds where the group must go so that the pressed piece (or the main piece if none is set) comes
// into view. The result is in the space of the group's parent; lacking a viewport, parent or
// piece, it is the current anchored position.
Vector2 JigsawPuzzleGroup::FindNearestPointOnScrollViewRelativeToDragPuzzlePart() const {
    const JigsawPuzzleControl* board = Board();
    const platform::Node* viewport = board ? board->parentScrollView.Get() : nullptr;
    const platform::Node* parent = node().parent();
    const JigsawPuzzlePart* pressed = dragPuzzlePart ? dragPuzzlePart.Get() : MainPuzzlePart();
    if (!viewport || !parent || !pressed) return node().anchoredPosition();
    const Vector2 d = viewport->InverseTransformPoint(pressed->node().position()).xy();
    const Vector2 g = viewport->InverseTransformPoint(node().position()).xy();
    const platform::Rect r = viewport->rect();
    Vector2 q = d;
    // The fraction is summed in single precision; the sum that passes 1 ends the search.
    for (float f = 0.0f; f <= 1.0f; f += 0.05f) {
        q = d + (Vector2{} - d) * f;
        if (Inside(r, q)) break;
    }
    // The group shifts by as much as the piece did, keeping their offset: a shift of -52.5 takes a
    // group at x 180 to 127.5.
    const Vector2 moved = g + (q - d);
    return parent->InverseTransformPoint(viewport->TransformPoint(Vector3(moved))).xy();
}

void JigsawPuzzleGroup::GoToTargetPoint(float duration, Vector2 target) {
    StartSequence(GoToTargetPointSequence(duration, target));
}

platform::Sequence JigsawPuzzleGroup::GoToTargetPointSequence(float duration, Vector2 target) {
    duration = ClampDuration(AccessibilitySettings::Flight(duration));
    const Vector2 start = node().localPosition().xy();
    if (duration > kShortest) {
        // While this is set, Turn and CanBeMergedAway refuse the group; unlike the flight home,
        // the slide leaves `state` alone.
        isMoving = true;
        for (float progress = 0.0f; progress < 1.0f;) {
            progress = Advance(progress, duration);
            node().SetLocalPosition(Vector3(Vector2::Lerp(start, target, std::min(progress, 1.0f))));
            co_await platform::NextFrame();
        }
    }
    node().SetLocalPosition({target.x, target.y, 0.0f});
    isMoving = false;
}

} // namespace pellamo
