// The server's judgement of a drop, with the board's own rules: the dropped group goes home when
// any of its pieces may, else it joins neighbours lying in their right place (onto their frame),
// and every piece placed locks in loose neighbours already lying on their homes. Positions are in
// cells: piece (c, r) lies home at (c, r).
#pragma once

#include <vector>

namespace pellamo::server {

struct RoomPiece {
    int p = 0;
    int g = 0; // the lowest piece id of its group
    double x = 0.0;
    double y = 0.0;
    bool onBoard = false;
    bool placed = false;
    int holder = -1; // player slot, -1 for nobody
    long long leaseUntilMs = 0;
};

struct RoomBoard {
    int columns = 0;
    int rows = 0;
    bool requireConnection = false;
    std::vector<RoomPiece> pieces; // indexed by p
};

struct DropOutcome {
    bool placed = false;      // the dropped group went home
    std::vector<int> changed; // every piece whose state changed, ascending
};

/// Drops the group of `piece` with `piece` at (x, y) and applies the rules; a piece held by
/// another player (lease still running at `nowMs`) is never moved. The dropped group's lease ends.
DropOutcome JudgeDrop(RoomBoard& board, int piece, double x, double y, long long nowMs);

/// Every piece is placed.
bool IsBoardComplete(const RoomBoard& board);

} // namespace pellamo::server
