#pragma once
// ResetPuzzleProgressInfo: the button action that throws away the current puzzle's progress and
// opens the difficulty screen again, which then offers a new game.

#include "platform/core/Component.h"

namespace pellamo {

class ResetPuzzleProgressInfo : public platform::Component {
public:
    /// Makes the current puzzle's own size the stored pieces per side, removes its record and its
    /// save file of that size, then loads the difficulty scene through the scene loader.
    void ResetProgressInfo();
};

} // namespace pellamo
