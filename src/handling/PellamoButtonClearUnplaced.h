#pragma once
// PellamoButtonClearUnplaced: sends the loose pieces back to the docks; enabled while some piece
// lies loose on the board.

#include "handling/PellamoBoardButton.h"

namespace pellamo {

class PellamoButtonClearUnplaced : public PellamoBoardButton {
public:
    void OnClick() override;
    void OnPuzzleChanged() override;

protected:
    void InitState() override;
};

} // namespace pellamo
