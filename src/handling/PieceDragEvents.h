#pragma once
// PieceDragEvents: what a player's hands do with pieces, for whoever shares the board (a co-op
// room). Each carries the piece the finger holds (for a group, the piece it was taken by).
// Raised on the main thread by the drag handlers; nobody listens on a board of one's own.

#include "platform/core/Event.h"

namespace pellamo {

class JigsawPuzzlePart;

struct PieceDragEvents {
    /// A drag of the piece (or its group) began.
    static inline platform::Event<JigsawPuzzlePart&> Began;
    /// The held piece moved under the finger.
    static inline platform::Event<JigsawPuzzlePart&> Moved;
    /// The finger let go; the piece still lies where it was let go (nothing decided yet).
    static inline platform::Event<JigsawPuzzlePart&> Released;
};

} // namespace pellamo
