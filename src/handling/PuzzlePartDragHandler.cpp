/*
 * Carries one piece through a drag, from press to release, and then picks its next place.
 * itemBeingDragged marks a running drag: OnBeginDrag sets it, OnDrag and EndDrag move nothing
 * without it, and EndDrag and CancelDrag clear it. A piece in a group hands its pointer events to
 * the group before any of this. While the finger moves, its position minus moveOffset3 places the
 * piece; on release, the chosen flight is started here and runs on as a sequence.
 */
#include "handling/PuzzlePartDragHandler.h"

#include <string>

#include "handling/PieceDragEvents.h"
#include "board/JigsawPuzzleControl.h"
#include "handling/BoardSurface.h"
#include "handling/JigsawPuzzleGroup.h"
#include "handling/PuzzlePartDock.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"

namespace pellamo {

using platform::Vector2;
using platform::Vector3;

// More than one touch down freezes the dragged piece (two fingers belong to the board zoom).
int PuzzlePartDragHandler::TouchCount() {
    return platform::Input::touchCount();
}

void PuzzlePartDragHandler::Start() {
    EnsureInit();
}

// Runs once, from Start or from the first accessor that needs it, so a pointer event ahead of
// Start still finds the piece. An element without a canvas group is given one.
void PuzzlePartDragHandler::EnsureInit() {
    if (initialised_) return;
    initialised_ = true;
    puzzlePart_ = GetComponent<JigsawPuzzlePart>();
    platform::CanvasGroup* group = GetComponent<platform::CanvasGroup>();
    canvasGroup_ = group ? group : &node().AddComponent<platform::CanvasGroup>();
}

JigsawPuzzlePart* PuzzlePartDragHandler::puzzlePart() {
    EnsureInit();
    return puzzlePart_.Get();
}

JigsawPuzzleControl* PuzzlePartDragHandler::Board() {
    JigsawPuzzlePart* part = puzzlePart();
    if (part && part->puzzleControl) return part->puzzleControl.Get();
    return JigsawPuzzleControl::Instance();
}

platform::Node* PuzzlePartDragHandler::RootSurface() {
    if (!node().root().scene()) return nullptr;
    return &BoardSurface(Board(), node());
}

void PuzzlePartDragHandler::SetBlocksRaycasts(bool blocks) {
    EnsureInit();
    if (canvasGroup_) canvasGroup_->blocksRaycasts = blocks;
}

void PuzzlePartDragHandler::ReparentInto(platform::Node* parent) {
    if (parent && node().parent() != parent) node().SetParent(parent, true);
}

void PuzzlePartDragHandler::OnPointerDown(platform::PointerEventData& e) {
    JigsawPuzzlePart* part = puzzlePart();
    if (!part) return;
    if (JigsawPuzzleGroup* group = part->puzzleGroup.Get()) {
        group->OnPointerDown(e, *part);
        return;
    }
    // The last sibling draws on top, so a pressed piece rises above the loose ones around it.
    node().SetAsLastSibling();
    part->OnPointerDown();
}

void PuzzlePartDragHandler::OnPointerUp(platform::PointerEventData& e) {
    JigsawPuzzlePart* part = puzzlePart();
    if (!part) return;
    if (JigsawPuzzleGroup* group = part->puzzleGroup.Get()) group->OnPointerUp(e);
    else part->OnPointerUp();
}

void PuzzlePartDragHandler::OnBeginDrag(platform::PointerEventData& e) {
    JigsawPuzzlePart* part = puzzlePart();
    if (!part) return;
    if (JigsawPuzzleGroup* group = part->puzzleGroup.Get()) {
        group->OnBeginDrag(e);
        return;
    }
    if (!RootSurface()) {
        platform::Log::Error("* OnBeginDrag: canvas == null");
        return;
    }
    if (part->dock) part->dock->PassDragMessage("OnBeginDrag", e);
    // Leaving before itemBeingDragged is set keeps a placed piece fixed: the drag and end events
    // that follow stop at their IsDragging checks.
    if (part->state() == State::Home) {
        platform::Log::Info("* OnBeginDrag: CANCEL, puzzlePart.state == PuzzlePart.State.Home  " +
                            part->PuzzlePartName());
        return;
    }
    if (JigsawPuzzleControl* board = Board()) ReparentInto(board->movingRoot.Get());
    const Vector3 pivot = node().position();
    // From the press, not from where the drag began a threshold later: the piece keeps the
    // place the finger took.
    moveOffset3 = Vector3{e.pressPosition.x, e.pressPosition.y, pivot.z} - pivot;
    itemBeingDragged = &node();
    // The held piece lies under the finger and would catch the pointer itself; with blocking off,
    // docks and trays beneath it can receive the drop. EndDrag and CancelDrag switch it on again.
    SetBlocksRaycasts(false);
    PlaceUnderFinger(e);
    part->OnBeginDrag();
    PieceDragEvents::Began.Invoke(*part);
}

// The finger's point on the surface's plane, minus the grab offset, turned like the surface.
void PuzzlePartDragHandler::PlaceUnderFinger(const platform::PointerEventData& e) {
    platform::Node* surface = RootSurface();
    if (!surface) return;
    const Vector3 onSurface{e.position.x, e.position.y, surface->position().z};
    // Pressed at x = 130 on a piece whose pivot is at 100, the offset is 30, so a finger at 150
    // puts the pivot at 120. The offset has no depth, which leaves the piece on the surface's own
    // plane.
    node().SetPosition(onSurface - moveOffset3);
    node().SetRotation(surface->rotation());
}

void PuzzlePartDragHandler::OnDrag(platform::PointerEventData& e) {
    if (TouchCount() > 1) {
        platform::Log::Error("* OnDrag: IsMultituch == true");
        return;
    }
    JigsawPuzzlePart* part = puzzlePart();
    if (!part) return;
    if (JigsawPuzzleGroup* group = part->puzzleGroup.Get()) {
        group->OnDrag(e);
        return;
    }
    if (!IsDragging()) return;
    PlaceUnderFinger(e);
    part->OnDrag();
    PieceDragEvents::Moved.Invoke(*part);
    PuzzlePartDock* dock = part->dock.Get();
    // The pivot decides, not the finger. Over its own tray the piece counts as Docked and the drag
    // goes to the scroll view too; elsewhere it is Dragging and the grab offset fades over half a
    // second, bringing the pivot under the finger.
    if (dock && dock->IsInsideDockControl(node().position().xy())) {
        part->SetState(State::Docked);
        dock->PassDragMessage("OnDrag", e);
    } else {
        part->SetState(State::Dragging);
        if (!isZeroOffsetWorking) StartZeroOffset(0.5f);
    }
    // Pulled far enough, the dock collapses while the finger is still down.
    if (PuzzlePartDock* still = part->dock.Get(); still && still->UpdateDockSize(true) == 0.0f) still->RemoveDock();
}

void PuzzlePartDragHandler::OnEndDrag(platform::PointerEventData& e) {
    JigsawPuzzlePart* part = puzzlePart();
    if (!part) return;
    if (JigsawPuzzleGroup* group = part->puzzleGroup.Get()) {
        group->OnEndDrag(e);
        return;
    }
    // EndDrag may detach the dock from the piece, so the scroll view must get its closing message
    // first.
    if (part->dock) part->dock->PassDragMessage("OnEndDrag", e);
    EndDrag();
}

void PuzzlePartDragHandler::OnApplicationFocus(bool focused) {
    JigsawPuzzlePart* part = puzzlePart();
    // Finishes a drag still open when the app regains focus. A piece lying loose also has the
    // state Dragging, but EndDrag's IsDragging check leaves it where it is.
    if (focused && part && part->state() == State::Dragging) EndDrag();
}

void PuzzlePartDragHandler::EndDrag() {
    JigsawPuzzlePart* part = puzzlePart();
    platform::Log::Info("EndDrag(), name=" + node().name() +
                        " itemBeingDragged=" + (itemBeingDragged ? itemBeingDragged->name() : std::string("null")));
    if (!part || !IsDragging()) return;
    // Raised before the drag mark is cleared and before any flight starts, so listeners still read
    // the position of release.
    PieceDragEvents::Released.Invoke(*part);
    itemBeingDragged.Reset();
    SetBlocksRaycasts(true);
    part->OnEndDrag();
    JigsawPuzzleControl* board = Board();
    // The first branch that applies wins, so home outranks a join. GroupPuzzlepartsIfClose starts
    // the join as part of its test, which is why its branch is empty.
    if (board && board->CanGoHome(*part)) GoToHome(0.2f);
    else if (GroupPuzzlepartsIfClose())
        ; // the join moves the piece
    else if (PuzzlePartDock* dock = part->dock.Get()) EndDragIntoDock(*dock);
    else EndDragWithoutDock();
    puzzleParts.clear();
    candidatesBuilt_ = false;
}

// Unlike EndDrag, this raises no Released event and tests neither home nor a join. The flight back
// to the dock is silent.
void PuzzlePartDragHandler::CancelDrag(bool flyBack) {
    JigsawPuzzlePart* part = puzzlePart();
    if (!part || !IsDragging()) return;
    itemBeingDragged.Reset();
    SetBlocksRaycasts(true);
    part->OnEndDrag();
    if (!flyBack) {
    } else if (part->dock) {
        GoToDock(0.2f, true);
    } else {
        EndDragWithoutDock();
    }
    puzzleParts.clear();
    candidatesBuilt_ = false;
}

void PuzzlePartDragHandler::EndDragIntoDock(PuzzlePartDock& dock) {
    JigsawPuzzleControl* board = Board();
    // Only a piece that a flight has already delivered to this dock snaps back. With an
    // undelivered dock, even a release over the tray goes on to the board test and otherwise flies
    // in over 0.3 s.
    if (dock.isDockInitialized && dock.IsInsideDockControl(node().position().xy())) {
        GoToDock(0.0f, false); // snaps back at once; too short for a sound
    } else if (board && board->IsInsidePuzzleControlScrollView(*puzzlePart())) {
        dock.RemoveDock();
        ReparentInto(board->puzzleRootObj.Get());
    } else {
        GoToDock(0.3f, false);
    }
}

void PuzzlePartDragHandler::EndDragWithoutDock() {
    JigsawPuzzleControl* board = Board();
    if (!board) return; // nowhere else to go: it stays where it was released
    // The state is read as an argument, before the slide sets Moving, so after sliding back onto
    // the board the piece takes the state it was released with.
    if (board->IsInsidePuzzleControlScrollView(*puzzlePart())) ReparentInto(board->puzzleRootObj.Get());
    else GoToTargetPoint(0.15f, FindNearestPointOnPuzzleRoot(), puzzlePart()->state());
}

bool PuzzlePartDragHandler::GroupPuzzlepartsIfClose() {
    JigsawPuzzlePart* part = puzzlePart();
    JigsawPuzzleControl* board = Board();
    if (!part || !board) return false;
    if (!candidatesBuilt_) {
        candidatesBuilt_ = true;
        // Loose pieces carry the state Dragging even at rest, so this gathers loose and grouped
        // pieces and passes over docked, moving and placed ones. EndDrag and CancelDrag drop the
        // list, since states change between drops.
        for (JigsawPuzzlePart* p : board->AllPuzzleParts())
            if (p && (p->state() == State::Grouped || p->state() == State::Dragging)) puzzleParts.emplace_back(p);
    }
    for (auto& ref : puzzleParts) {
        JigsawPuzzlePart* candidate = ref.Get();
        if (!candidate || candidate == part) continue;
        // Two loose pieces both have an empty group and would compare as equal; testing for a
        // group first keeps them eligible to join each other.
        if (part->puzzleGroup && candidate->puzzleGroup == part->puzzleGroup) continue;
        if (!candidate->IsPuzzlePartsNeighborsAndClose(*part)) continue;
        return JigsawPuzzleGroup::GroupPuzzleParts(*candidate, *part);
    }
    return false;
}

Vector2 PuzzlePartDragHandler::FindNearestPointOnPuzzleRoot() const {
    const JigsawPuzzlePart* part = puzzlePart_.Get();
    const JigsawPuzzleControl* board = part ? part->puzzleControl.Get() : JigsawPuzzleControl::Instance();
    const Vector2 p = node().localPosition().xy();
    const platform::Node* root = board ? board->puzzleRootObj.Get() : nullptr;
    const platform::Node* space = node().parent();
    if (!root || !space) return p;
    const platform::Rect r = root->rect();
    Vector2 q = p;
    // The fraction is summed in single precision; the sum that passes 1 ends the search.
    for (float f = 0.0f; f <= 1.0f; f += 0.05f) {
        // With the centre at 0, a root reaching from −310 to 310 and the piece at x = 400, the
        // steps give 400, 380, 360, 340, 320 and then 300, the first one inside. A point already
        // on the root comes back unchanged, since the first fraction is 0. The point stays in the
        // parent's space; only the test converts it to the root's.
        q = p + (Vector2{} - p) * f;
        const Vector2 local = root->InverseTransformPoint(space->TransformPoint(q)).xy();
        if (local.x >= r.xMin() && local.x < r.xMax() && local.y >= r.yMin() && local.y < r.yMax()) return q;
    }
    return q;
}

} // namespace pellamo
