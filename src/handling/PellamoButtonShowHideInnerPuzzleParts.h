#pragma once
// PellamoButtonShowHideInnerPuzzleParts: hides the inner pieces or brings them back; enabled while
// the puzzle is enabled and a border piece is not home, selected while pieces are hidden.

#include "handling/PellamoBoardButton.h"

namespace pellamo {

class PellamoButtonShowHideInnerPuzzleParts : public PellamoBoardButton {
public:
    void OnClick() override;
    void OnPuzzleChanged() override;

protected:
    void InitState() override;
};

} // namespace pellamo
