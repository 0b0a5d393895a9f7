#pragma once
// TrayOrder: the order a tray sort gives the waiting pieces: edge pieces first, then the rest;
// within each, coloured pieces by their dominant hue round the colour wheel, then the grey ones
// from dark to light. Ties keep the cell order, so the same pieces always sort the same way.

#include <cstddef>
#include <vector>

#include "pieceimage/PieceColour.h"

namespace pellamo {

struct TrayEntry {
    /// The piece's cell index on the board (x + y * columns).
    int cell = 0;
    /// On the board's outer ring.
    bool edge = false;
    PieceColour colour;
};

/// The positions of `entries` in sorted order: a permutation of 0 .. size - 1.
std::vector<std::size_t> TrayOrder(const std::vector<TrayEntry>& entries);

} // namespace pellamo
