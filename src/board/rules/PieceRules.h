// The board's snap, join and home rules as plain arithmetic, so the game and the game server
// judge a drop the same way. Positions are in any one space where a cell is `cell` wide and high
// at `scale`; the server passes cells of 1 at scale 1.
#pragma once

#include <functional>

namespace pellamo::rules {

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

struct Cell {
    int x = 0;
    int y = 0;
};

/// Share of a cell within which two neighbours count as lying in the right relative place.
inline constexpr float kCloseShare = 0.25f;

/// Grid neighbours: same column and rows one apart, or same row and columns one apart.
bool AreGridNeighbours(Cell a, Cell b);

/// Neighbours `a` (at `pa`) and `b` (at `pb`) lie in their right relative place, within a quarter
/// cell (strict).
bool LieCloseAsNeighbours(Cell a, Point pa, Cell b, Point pb, Point cell, float scale);

/// Within half a piece width × scale of home (strict).
bool IsNearHome(Point pos, Point home, float pieceWidth, float scale);

/// The cell is on the outer ring, or `isPlaced` says a grid neighbour is placed.
bool IsEdgeOrNextToPlaced(Cell c, int columns, int rows, const std::function<bool(Cell)>& isPlaced);

/// A piece near its home goes home; when a connection is required, only on the outer ring or
/// next to a placed piece.
inline bool CanGoHome(bool nearHome, bool requireConnection, bool edgeOrNextToPlaced) {
    return nearHome && (!requireConnection || edgeOrNextToPlaced);
}

} // namespace pellamo::rules
