/*
 * Sizes a tray slot for one piece, closes it when it is no longer needed and accepts pieces from
 * elsewhere dropped on it. UpdateDockSize narrows the slot along the tray as its piece moves away,
 * using the surface positions of both. RemoveDock unlinks the piece, then destroys the node at
 * once or after a collapse; either way, pieces still inside are moved out first. The methods share
 * the links to the piece and the dock control, and the size and scale queries fall back to 1 when
 * a link they need is missing.
 */
#include "handling/PuzzlePartDock.h"

#include <algorithm>
#include <string>

#include "board/JigsawPuzzleControl.h"
#include "handling/BoardSurface.h"
#include "handling/JigsawDockManager.h"
#include "handling/PuzzlePartDockControl.h"
#include "handling/PuzzlePartDragHandler.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"

namespace pellamo {

using platform::Vector2;
using platform::Vector3;
using State = JigsawPuzzlePart::State;

float PuzzlePartDock::DockScale() const {
    return dockControl ? dockControl->dockScale : 1.0f;
}

// Locks x and z count towards the width, y and w towards the height in the method below; each adds
// its extra to a base of 1.
float PuzzlePartDock::AdjustDockWidthK() const {
    if (!puzzlePart) return 1.0f;
    return 1.0f + SizeExtra(puzzlePart->puzzlePartLocks.x) + SizeExtra(puzzlePart->puzzlePartLocks.z);
}

float PuzzlePartDock::AdjustDockHeightK() const {
    if (!puzzlePart) return 1.0f;
    return 1.0f + SizeExtra(puzzlePart->puzzlePartLocks.y) + SizeExtra(puzzlePart->puzzlePartLocks.w);
}

// Returns the share of the slot's length along the tray that is left, from 1 for full to 0 for
// closed. The size across the tray does not take the share.
float PuzzlePartDock::UpdateDockSize(bool rescalePiece) {
    JigsawPuzzlePart* part = puzzlePart.Get();
    PuzzlePartDockControl* control = dockControl.Get();
    if (!part || !control) return 1.0f;
    const bool horizontal = control->orientation == DockOrientation::Horizontal;
    const platform::Rect rect = node().rect();
    float share = 1.0f;
    float k = horizontal ? AdjustDockWidthK() : AdjustDockHeightK();
    if (canvas) {
        // A docked piece, or a dock not yet initialized, counts as distance 0 and so gets the full
        // length.
        const float d = (isDockInitialized && part->state() != State::Docked)
                            ? Vector2::Distance(GetSurfacePos(), part->GetSurfacePos())
                            : 0.0f;
        const float c = horizontal ? rect.height : rect.width; // across the tray: never shrinks
        if (c > 0.0f) {
            // The slot is full up to a distance of 0.3 c and closed from 0.8 c on. With c at 100,
            // a distance of 30 gives a share of 1, 55 gives 0.5 and 80 gives 0.
            const float t = (d - 0.3f * c) / (0.8f * c - 0.3f * c);
            share = t < 0.0f ? 1.0f : 1.0f - std::min(t, 1.0f);
        }
    } else {
        // Without a canvas no distance is measured: the share stays 1 and the extra for locks is
        // dropped as well.
        k = 1.0f;
    }
    const float s = dockScaleK * control->dockScale;
    const Vector2 size = control->dockSize;
    node().SetSizeDelta(horizontal ? Vector2{s * k * share * size.x, s * k * size.y}
                                   : Vector2{s * k * size.x, s * k * share * size.y});
    const Vector3 p = node().anchoredPosition3D();
    node().SetAnchoredPosition3D({p.x, p.y, 0.0f});
    if (rescalePiece && part->state() == State::Docked) part->UpdateDockedScale();
    return share;
}

void PuzzlePartDock::RemoveDock() {
    // Cleared only if the piece still points here, since it may already have another dock whose
    // link must survive.
    if (puzzlePart && puzzlePart->dock == this) puzzlePart->dock.Reset();
    // A repeated call must not start a second collapse or destroy the node twice.
    if (removing_) return;
    removing_ = true;
    if (!isActiveAndEnabled()) { // a sequence cannot run here: go at once
        RescueChildPieces();
        platform::Node::Destroy(&node());
        return;
    }
    StartSequence(CollapseSequence());
}

platform::Sequence PuzzlePartDock::CollapseSequence() {
    // Taken once, so the size falls evenly with k; scaling the current size each frame would
    // compound the shrinking.
    const Vector2 start = node().rect().size();
    float k = 1.0f;
    while (k > 0.0f) {
        node().SetSizeDelta(start * k);
        k -= platform::Clamp(platform::Time::deltaTime() / kCollapseTime, 0.0f, 1.0f);
        co_await platform::NextFrame();
    }
    // The loop ends when k reaches 0 or less without writing that size, so the closed size is set
    // here.
    node().SetSizeDelta({0.0f, 0.0f});
    RescueChildPieces();
    platform::Node::Destroy(&node());
}

// A dock is destroyed with its children; a piece still sitting in it would go with it. No flow
// should leave one there, but if one does the piece moves out and, if it was waiting in the
// docks, gets a new dock.
void PuzzlePartDock::RescueChildPieces() {
    for (JigsawPuzzlePart* part : node().GetComponentsInChildren<JigsawPuzzlePart>(true)) {
        platform::Log::Error("PuzzlePartDock: piece left inside a removed dock, moved out: " + part->PuzzlePartName());
        JigsawPuzzleControl* board = part->puzzleControl.Get();
        platform::Node* root = board ? board->puzzleRootObj.Get() : nullptr;
        part->node().SetParent(root ? root : &BoardSurface(board, node()), true);
        JigsawDockManager* manager = JigsawDockManager::instance();
        // Only a piece that is waiting in the docks and has no dock needs a new one; others just
        // stay under their new parent.
        if (part->state() != State::Docked || part->dock || !manager) continue;
        if (manager->CreateDock_MinSiblings(*part))
            if (PuzzlePartDragHandler* handler = part->ppDragHandler()) handler->GoToDock(0.0f, true);
    }
}

// Moves the piece's resting point along the tray to allow for locks on its sides. In a vertical
// tray equal extras cancel out, while a height of 100 with extras of 0.2 for w and 0 for y gives
// an offset of 10. A missing dock control counts as horizontal.
Vector2 PuzzlePartDock::GetAdjustedAnchoredPos() const {
    const JigsawPuzzlePart* part = puzzlePart.Get();
    if (!part) return {};
    const PieceLocks& locks = part->puzzlePartLocks;
    const platform::Rect rect = node().rect();
    const float w = rect.width;
    const float h = rect.height;
    const bool horizontal = !dockControl || dockControl->orientation == DockOrientation::Horizontal;
    if (horizontal) {
        const float left = locks.x > 0.5f ? SizeAdjustmentK1 * w : SizeAdjustmentK2 * h;
        return {0.5f * left - 0.5f * h * SizeExtra(locks.z), 0.0f};
    }
    return {0.0f, 0.5f * h * SizeExtra(locks.w) - 0.5f * h * SizeExtra(locks.y)};
}

Vector2 PuzzlePartDock::GetWorldPos() const {
    return node().TransformPoint(GetAdjustedAnchoredPos()).xy();
}

// UpdateDockSize compares this with the piece's surface position, so it is given in the canvas's
// space; without a canvas it is the plain world position.
Vector2 PuzzlePartDock::GetSurfacePos() const {
    const platform::Node* surface = canvas.Get();
    const Vector3 world = node().TransformPoint(GetAdjustedAnchoredPos());
    return surface ? ToSurface(*surface, world) : world.xy();
}

bool PuzzlePartDock::IsInsideDockControl(Vector2 worldPos) const {
    if (!dockControl) return false;
    const platform::Node& area = dockControl->node();
    return area.rect().Contains(area.InverseTransformPoint(worldPos).xy());
}

void PuzzlePartDock::PassDragMessage(const char* message, platform::PointerEventData& e) {
    if (dockControl) dockControl->PassDragMessage(message, e);
}

// The scale that makes the piece as wide as the scaled dock size: 90 over a piece width of 180,
// times a dock scale of 1.2, gives 0.6. A piece without width gives 1, which avoids dividing by
// zero.
float PuzzlePartDock::GetPuzzlePartScaleInDock() const {
    if (!puzzlePart || !dockControl) return 1.0f;
    const float width = puzzlePart->rt().rect().width;
    if (width <= 0.0f) return 1.0f;
    return dockControl->dockSize.x / width * dockControl->dockScale;
}

void PuzzlePartDock::OnDrop(platform::PointerEventData& e) {
    platform::Node* dropped = e.pointerDrag.Get();
    JigsawPuzzlePart* part = dropped ? dropped->GetComponent<JigsawPuzzlePart>() : nullptr;
    PuzzlePartDockControl* control = dockControl.Get();
    if (!part || !control || part->state() != State::Dragging) return;
    // A piece that already has a dock in this tray keeps it; dropping it on a neighbour does not
    // reorder the slots.
    if (part->dock && part->dock->dockControl == control) return;
    if (part->dock) part->dock->RemoveDock();
    const int index = node().GetSiblingIndex();
    const Vector2 local = node().InverseTransformPoint(dropped->position()).xy();
    // A drop below the centre goes after this dock, any other takes this dock's index: at index 3
    // the new dock gets 4 or 3.
    const int newIndex = index + (local.y < node().rect().center().y ? 1 : 0);
    control->CreateDock(*part).node().SetSiblingIndex(newIndex);
    platform::Log::Info("=== OnDrop === (" + std::to_string(local.x) + ", " + std::to_string(local.y) + ") index " +
                        std::to_string(newIndex));
}

} // namespace pellamo
