#include "handling/PellamoButtonImageHintOnOff.h"

#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzlePart.h"
#include "catalogue/AppSettings.h"
#include "handling/PellamoButtonControl.h"

namespace pellamo {

PellamoButtonImageHintOnOff::BoardShape PellamoButtonImageHintOnOff::ShapeOf(const JigsawPuzzleControl& board) {
    using State = JigsawPuzzlePart::State;
    BoardShape shape{};
    for (const JigsawPuzzlePart* part : board.AllPuzzleParts()) {
        if (!part) continue;
        switch (part->state()) {
        case State::Home: ++shape[0]; break;
        case State::Dragging: ++shape[1]; break;
        case State::Grouped: ++shape[2]; break;
        case State::Hidden: ++shape[3]; break;
        default: break; // in a tray or on the way to one
        }
    }
    return shape;
}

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
    // Only the player's moves hide the hint again. Pieces dropping into the trays (and the last
    // of them landing after the board is in play) leave the shape alone, so a hint turned on
    // meanwhile stays until a piece is placed, laid loose, joined or hidden.
    const std::optional<BoardShape> before = shape_;
    shape_ = board ? std::optional<BoardShape>(ShapeOf(*board)) : std::nullopt;
    if (enabled && before && shape_ != before) {
        AppSettings::SetShowHintImage(false);
        buttonControl()->SetIsSelected(false);
    }
    buttonControl()->SetIsEnabled(enabled);
    // Becoming disabled deselects the button; the setting follows what the button shows.
    if (!buttonControl()->IsSelected()) AppSettings::SetShowHintImage(false);
}

} // namespace pellamo
