/*
 * Resolves the shared measuring surface; a rootSurface that yields null falls through to the
 * board's own root.
 */
#include "handling/BoardSurface.h"

#include "board/JigsawPuzzleControl.h"

namespace pellamo {

platform::Node& BoardSurface(const JigsawPuzzleControl* board, platform::Node& fallback) {
    if (board) {
        if (platform::Node* surface = board->rootSurface.Get()) return *surface;
        return board->node().root();
    }
    return fallback.root();
}

} // namespace pellamo
