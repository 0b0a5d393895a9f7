/*
 * Mirrors the board's state on the button and passes a press on to the board.
 */
#include "handling/PellamoButtonShowHideInnerPuzzleParts.h"

#include "board/JigsawPuzzleControl.h"
#include "handling/PellamoButtonControl.h"

namespace pellamo {

void PellamoButtonShowHideInnerPuzzleParts::InitState() {
    buttonControl()->SetIsSelected(false);
    // Holds until the first puzzle change, when the board's state decides.
    buttonControl()->SetIsEnabled(true);
}

void PellamoButtonShowHideInnerPuzzleParts::OnPuzzleChanged() {
    JigsawPuzzleControl* board = Board();
    if (!board || !buttonControl()) return;
    // Enabled first, so a disabled button can still show that pieces are hidden.
    buttonControl()->SetIsEnabled(board->IsPuzzleEnabled() && board->HasUnplacedBorderPuzzleParts());
    buttonControl()->SetIsSelected(board->HasHiddenInnerPuzzleParts());
}

void PellamoButtonShowHideInnerPuzzleParts::OnClick() {
    // A press sets no look here; whether the button is selected is read from the board in
    // OnPuzzleChanged.
    if (!buttonControl() || !buttonControl()->IsEnabled()) return;
    if (JigsawPuzzleControl* board = Board()) board->ShowHideInnerPuzzleParts();
}

} // namespace pellamo
