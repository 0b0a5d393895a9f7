#include "handling/PellamoButtonImageHintOnOff.h"

#include "board/JigsawPuzzleControl.h"
#include "catalogue/AppSettings.h"
#include "handling/PellamoButtonControl.h"

namespace pellamo {

void PellamoButtonImageHintOnOff::InitState() {
    ownBoard_ = puzzleControl;
    // Greyed out while the pieces drop in or after the last one, the hint still switches.
    buttonControl()->pressableWhileDisabled = true;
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
    JigsawPuzzleControl* board = Board();
    const bool enabled = board && board->IsPuzzleEnabled();
    // Only the player's moves hide the hint again: pieces dropping into the trays, being cleared
    // back or restored do not, so a hint turned on meanwhile stays until the first move.
    if (enabled && buttonControl()->IsEnabled()) {
        AppSettings::SetShowHintImage(false);
        buttonControl()->SetIsSelected(false);
    }
    buttonControl()->SetIsEnabled(enabled);
    // Becoming disabled deselects the button; the setting follows what the button shows.
    if (!buttonControl()->IsSelected()) AppSettings::SetShowHintImage(false);
}

} // namespace pellamo
