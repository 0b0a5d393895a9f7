#pragma once
// JigsawPuzzlePlayHelper: the methods the play scene's buttons call to start, replay or move on
// to the next puzzle. It finds the board at its first frame.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pellamo {

class JigsawPuzzleControl;

class JigsawPuzzlePlayHelper : public platform::Component {
public:
    /// Logs "*** PlayCurrentPuzzle()" and asks the board to play the current puzzle.
    void PlayCurrentPuzzle();
    /// Logs "*** PlayNextPuzzle()" and asks the board for the next puzzle (wrapping with `infinite`).
    void PlayNextPuzzle(bool infinite);
    /// Logs "*** RePlayCurrentPuzzle()" and asks the board to generate the puzzle anew.
    void RePlayCurrentPuzzle();

protected:
    void Start() override;

private:
    platform::Ref<JigsawPuzzleControl> board_;
};

} // namespace pellamo
