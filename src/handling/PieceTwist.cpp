/*
 * Turns the angle between two touches into quarter turns of the piece being dragged. The first
 * two-finger frame only stores the piece and a starting angle; later frames measure against that
 * angle, and any other touch count forgets the piece so the next twist starts afresh.
 */
#include "handling/PieceTwist.h"

#include <cmath>
#include <numbers>

#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzlePart.h"
#include "handling/JigsawPuzzleGroup.h"
#include "handling/PuzzlePartDragHandler.h"
#include "platform/input/Input.h"

namespace pellamo {
namespace {

// Touches are in world space, y up: a growing angle turns anticlockwise on screen.
float FingerAngle() {
    const platform::Vector2 a = platform::Input::GetTouch(0).position, b = platform::Input::GetTouch(1).position;
    return std::atan2(b.y - a.y, b.x - a.x) * 180.0f / std::numbers::pi_v<float>;
}

} // namespace

JigsawPuzzlePart* PieceTwist::HeldPiece(JigsawPuzzleControl& board) {
    const platform::Node* heldGroup = JigsawPuzzleGroup::itemBeingDragged();
    for (JigsawPuzzlePart* part : board.AllPuzzleParts()) {
        if (!part) continue;
        if (const JigsawPuzzleGroup* group = part->puzzleGroup.Get()) {
            // Members are not asked for their own drag state; the first one found stands for the
            // dragged group.
            if (heldGroup == &group->node()) return part;
        } else if (const PuzzlePartDragHandler* handler = part->ppDragHandler(); handler && handler->IsDragging()) {
            return part;
        }
    }
    return nullptr;
}

bool PieceTwist::Follow(JigsawPuzzleControl& board) {
    if (platform::Input::touchCount() != 2) {
        piece_.Reset();
        return false;
    }
    if (!piece_) {
        JigsawPuzzlePart* held = HeldPiece(board);
        if (!held) return false;
        piece_ = held;
        lastAngle_ = FingerAngle();
        return false;
    }
    const float angle = FingerAngle();
    // Adding 540 keeps fmod's argument positive, so crossing ±180 yields the short way round: from
    // 170 to −130 gives −300, then 240, then 60, enough for a step of −90.
    const float turned = std::fmod(angle - lastAngle_ + 540.0f, 360.0f) - 180.0f; // −180…180
    if (std::fabs(turned) < kDegreesPerQuarter) return false;
    const int step = turned > 0.0f ? -90 : 90;
    lastAngle_ = angle;
    return piece_->Turn(step);
}

} // namespace pellamo
