#pragma once
// SaveMerge: two versions of one puzzle's save folded into one the board restores. Placed pieces
// only grow: a piece at home in either version is at home, and so is every piece of a group that
// holds one (joined pieces sit in their right relation, so they belong home with it). Loose pieces
// and groups go where the later writer left them; a piece the later writer has in a tray keeps its
// loose place from the earlier one. Every piece comes out exactly once; an entry off the grid, of
// an unknown kind or naming a piece already listed is left out, and that piece waits in a tray.

#include "board/PuzzleSaver.h"

namespace pellamo {

class SaveMerge {
public:
    /// The merge of `earlier` and `later` (the later writer's version). Versions of different
    /// sizes do not merge: the later one is answered whole.
    static PuzzleSaver Merge(const PuzzleSaver& earlier, const PuzzleSaver& later);
    /// The progress the board shows for `save` on an n x n grid: placed over all, rounded half to
    /// even, 1 while anything lies on the board, 99 until the last piece is home.
    static int Progress(const PuzzleSaver& save);
};

} // namespace pellamo
