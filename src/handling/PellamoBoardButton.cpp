/*
 * Ties a button to its board: secures a button control, then forwards puzzle changes to the
 * subclass until the button is destroyed.
 */
#include "handling/PellamoBoardButton.h"

#include "board/JigsawPuzzleControl.h"
#include "handling/PellamoButtonControl.h"
#include "platform/core/Node.h"

namespace pellamo {

JigsawPuzzleControl* PellamoBoardButton::Board() const {
    return ownBoard_ ? ownBoard_.Get() : JigsawPuzzleControl::Instance();
}

void PellamoBoardButton::Start() {
    buttonControl_ = GetComponent<PellamoButtonControl>();
    if (!buttonControl_) buttonControl_ = &node().AddComponent<PellamoButtonControl>();
    // Must come before Board() is asked, as a subclass may set ownBoard_ here.
    InitState();
    if (JigsawPuzzleControl* board = Board())
        changed_ = board->onPuzzleChanged.Subscribe([this] { OnPuzzleChanged(); });
}

void PellamoBoardButton::OnDestroy() {
    changed_ = {};
}

} // namespace pellamo
