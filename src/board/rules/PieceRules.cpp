/*
 * Stateless geometry tests on cells and points; the closeness test first asks the neighbour test,
 * so pieces that do not belong side by side fail at any distance.
 */
#include "board/rules/PieceRules.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace pellamo::rules {

bool AreGridNeighbours(Cell a, Cell b) {
    const int dx = std::abs(a.x - b.x);
    const int dy = std::abs(a.y - b.y);
    return (dx == 0 && dy == 1) || (dy == 0 && dx == 1);
}

bool LieCloseAsNeighbours(Cell a, Point pa, Cell b, Point pb, Point cell, float scale) {
    if (!AreGridNeighbours(a, b)) return false;
    const float dx = static_cast<float>(a.x - b.x);
    const float dy = static_cast<float>(a.y - b.y);
    // What is left after taking away the ideal step between the cells: with cell and scale 1,
    // cells (3, 2) and (2, 2) lying 1.2 apart in x leave 0.2, under the limit of 0.25.
    const float ox = (pa.x - pb.x) - cell.x * dx * scale;
    const float oy = (pa.y - pb.y) - cell.y * dy * scale;
    return std::sqrt(ox * ox + oy * oy) < kCloseShare * cell.x * scale;
}

bool IsNearHome(Point pos, Point home, float pieceWidth, float scale) {
    const float dx = pos.x - home.x;
    const float dy = pos.y - home.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const double radius = static_cast<double>(pieceWidth) * 0.5 * static_cast<double>(scale);
    return radius > static_cast<double>(distance);
}

bool IsEdgeOrNextToPlaced(Cell c, int columns, int rows, const std::function<bool(Cell)>& isPlaced) {
    if (c.x == 0 || c.x == columns - 1 || c.y == 0 || c.y == rows - 1) return true;
    const std::array<Cell, 4> neighbours{{{c.x - 1, c.y}, {c.x + 1, c.y}, {c.x, c.y - 1}, {c.x, c.y + 1}}};
    // Ring cells have already returned, so for a cell on the grid all four neighbours asked about
    // are on it too.
    for (const Cell& n : neighbours)
        if (isPlaced(n)) return true;
    return false;
}

} // namespace pellamo::rules
