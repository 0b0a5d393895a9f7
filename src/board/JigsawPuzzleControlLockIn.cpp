// A piece laid on its home before any neighbour was placed waits there loose; when a neighbour
// goes home beside it, it locks in too, so a board that looks done is done.
#include <array>
#include <utility>

#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzlePart.h"
#include "handling/JigsawPuzzleGroup.h"
#include "handling/PuzzlePartDragHandler.h"

namespace pellamo {
namespace {

using State = JigsawPuzzlePart::State;

// A piece in a tray, flying, held by a finger or already placed is not lying loose on the board.
bool IsLooseOnBoard(JigsawPuzzlePart& piece) {
    const State s = piece.state();
    if (s == State::Home || s == State::Docked || s == State::Moving || s == State::Hidden) return false;
    if (piece.dock) return false;
    const PuzzlePartDragHandler* handler = piece.ppDragHandler();
    return handler && !handler->IsDragging() && !handler->isMoving;
}

bool IsGroupAtRest(const JigsawPuzzleGroup& group) {
    return !group.IsBusy() && !group.isMoving && JigsawPuzzleGroup::itemBeingDragged() != &group.node();
}

} // namespace

void JigsawPuzzleControl::LockInLooseNeighbours(const JigsawPuzzlePart& part) {
    if (!_isPuzzleEnabled) return;
    const int x = part.posX;
    const int y = part.posY;
    const std::array<std::pair<int, int>, 4> neighbours{{{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}};
    for (const auto& [nx, ny] : neighbours) {
        JigsawPuzzlePart* n = puzzleParts(nx, ny);
        if (!n) continue;
        if (JigsawPuzzleGroup* group = n->puzzleGroup.Get()) {
            if (IsGroupAtRest(*group) && group->CanGroupGoHome()) group->GoToHome(JigsawPuzzleGroup::kGoHomeDuration);
            continue;
        }
        if (!IsLooseOnBoard(*n) || !CanGoHome(*n)) continue;
        PuzzlePartDragHandler* handler = n->ppDragHandler();
        handler->isMoving = true; // taken: a second placed neighbour this frame must not send it again
        handler->GoToHome(0.2f);
    }
}

} // namespace pellamo
