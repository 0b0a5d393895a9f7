#pragma once
// JigsawPuzzleControlHelper: button methods that find the current board at each call, so they
// work from elements that outlive a board.

#include "platform/core/Component.h"

namespace pellamo {

class JigsawPuzzleControlHelper : public platform::Component {
public:
    /// Plays the current puzzle on the current board (nothing without a board).
    void PlayCurrentPuzzle();
    /// Generates the current puzzle anew on the current board (nothing without a board).
    void RePlayCurrentPuzzle();
};

} // namespace pellamo
