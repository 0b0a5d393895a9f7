/*
 * Enables the button by what the board reports about unplaced pieces on its moving root, and
 * passes a press on to the board.
 */
#include "handling/PellamoButtonClearUnplaced.h"

#include "board/JigsawPuzzleControl.h"
#include "handling/PellamoButtonControl.h"

namespace pellamo {

void PellamoButtonClearUnplaced::InitState() {
    buttonControl()->SetIsSelected(false);
    buttonControl()->SetIsEnabled(false);
}

void PellamoButtonClearUnplaced::OnPuzzleChanged() {
    if (JigsawPuzzleControl* board = Board(); board && buttonControl())
        buttonControl()->SetIsEnabled(board->HasUnplacedPuzzlePartsOnMovingRoot());
}

void PellamoButtonClearUnplaced::OnClick() {
    // A press may arrive while the button is disabled, so the state is tested here too.
    if (!buttonControl() || !buttonControl()->IsEnabled()) return;
    if (JigsawPuzzleControl* board = Board()) board->ClearUnplacedPuzzlePartsAnimated();
}

} // namespace pellamo
