/*
 * Keeps the button's selected state and the stored hint setting in step, on a press and on a
 * puzzle change.
 */
#include "handling/PellamoButtonImageHintOnOff.h"

#include "board/JigsawPuzzleControl.h"
#include "catalogue/AppSettings.h"
#include "handling/PellamoButtonControl.h"

namespace pellamo {

void PellamoButtonImageHintOnOff::InitState() {
    // The base class resolves Board() after this call, so its subscription goes to this board, or
    // to the shared Instance when this is null.
    ownBoard_ = puzzleControl;
    buttonControl()->SetIsSelected(AppSettings::ShowHintImage());
}

void PellamoButtonImageHintOnOff::OnClick() {
    if (!buttonControl()) return;
    const bool show = !buttonControl()->IsSelected();
    buttonControl()->SetIsSelected(show);
    AppSettings::SetShowHintImage(show);
}

void PellamoButtonImageHintOnOff::OnPuzzleChanged() {
    if (!buttonControl()) return;
    AppSettings::SetShowHintImage(false);
    buttonControl()->SetIsSelected(false);
    JigsawPuzzleControl* board = Board();
    buttonControl()->SetIsEnabled(board && board->IsPuzzleEnabled());
}

} // namespace pellamo
