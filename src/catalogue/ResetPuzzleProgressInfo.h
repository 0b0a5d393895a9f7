#pragma once
// ResetPuzzleProgressInfo: the button action that throws away the current puzzle's progress and
// opens the difficulty screen again, which then offers a new game.

#include "platform/core/Component.h"

namespace pellamo {

class ResetPuzzleProgressInfo : public platform::Component {
public:
    /// Removes the current puzzle's record and its save file at the current pieces per side,
    /// then loads the difficulty scene through the scene loader.
    void ResetProgressInfo();
};

} // namespace pellamo
