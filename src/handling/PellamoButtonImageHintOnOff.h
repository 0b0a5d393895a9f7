#pragma once
// PellamoButtonImageHintOnOff: switches the hint image on or off, whatever its enabled state; the
// player's next move switches the hint off again, so the player turns it back on when needed.

#include "handling/PellamoBoardButton.h"

namespace pellamo {

class PellamoButtonImageHintOnOff : public PellamoBoardButton {
public:
    /// The board whose hint this button switches (scene data).
    platform::Ref<JigsawPuzzleControl> puzzleControl;

    void OnClick() override;
    void OnPuzzleChanged() override;

protected:
    void InitState() override;
};

} // namespace pellamo
