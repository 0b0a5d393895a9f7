#pragma once
// PieceShape: the outline of one piece as a closed polyline in cell units (the cell is the unit
// square, origin at its bottom-left corner, y up). Each shared edge is generated once from the
// lock value seen from the lower / left piece, so both neighbours walk the identical points (in
// opposite directions) and a tab fills its blank exactly.

#include <span>
#include <vector>

#include "pieceimage/PieceCut.h"
#include "pieceimage/PieceLocks.h"

namespace pellamo {

/// A point in cell units (x right, y up).
struct ShapePoint {
    float x = 0;
    float y = 0;
};

class PieceShape {
public:
    /// How far any connector may reach beyond (or into) the cell, in cell units; the piece image's
    /// margin of (K − 1) / 2 ≈ 0.32 cell leaves room around it.
    static constexpr float kMaxConnectorReach = 0.28f;

    /// Builds the counter-clockwise outline of a piece with the given locks. Lock values are rounded
    /// to whole numbers; magnitudes above 7 are clamped to 7 (logged once per shape).
    explicit PieceShape(const PieceLocks& locks);
    /// The same outline in `cut`'s style for the piece of cell (posX, posY); the classic cut
    /// ignores the cell.
    PieceShape(const PieceLocks& locks, PieceCut cut, int posX, int posY);

    /// The closed outline (last point joins the first), counter-clockwise in cell units.
    std::span<const ShapePoint> Outline() const { return outline_; }

    /// The curve of one shared edge as seen from the lower (for a horizontal edge) or left (for a
    /// vertical edge) piece with lock `value` on that edge: points (t, offset) for t from 0 to 1
    /// along the edge, offset perpendicular towards the upper / right cell. Both neighbours use
    /// this one polyline; `value` 0 is the straight edge (two points).
    static std::vector<ShapePoint> EdgeCurve(int value);
    /// The same curve in `cut`'s style for the shared edge `edgeKey` (see EdgeKey).
    static std::vector<ShapePoint> EdgeCurve(int value, PieceCut cut, uint32_t edgeKey);

private:
    std::vector<ShapePoint> outline_;
};

} // namespace pellamo
