#pragma once
// SharedBoard: the cut of a board that several players share (a co-op room). While one is set,
// the play scene cuts the board from the room's seed, so every player gets the same pieces, and
// the board is neither restored from nor saved over the player's own save of that picture: the
// room's server holds it.

#include <cstdint>
#include <optional>

namespace pellamo {

struct SharedBoardCut {
    int columns = 0;
    int rows = 0;
    uint32_t seed = 0;
};

class SharedBoard {
public:
    /// The shared cut, or nothing for a board of one's own.
    static const std::optional<SharedBoardCut>& Current();
    /// Sets (or with nothing clears) the shared cut; the next board started takes it.
    static void Set(std::optional<SharedBoardCut> cut);
};

} // namespace pellamo
