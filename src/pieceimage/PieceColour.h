#pragma once
// PieceColour: the dominant colour of each cell of a picture cut into a grid, for ordering the
// waiting pieces by colour. The hue is the most common one among the cell's coloured pixels
// (a histogram weighted by colourfulness); a cell with too little colour counts as grey and is
// told apart by its lightness. Pure: a picture in, one value per cell out.

#include <vector>

#include "platform/render/Image.h"

namespace pellamo {

struct PieceColour {
    /// Dominant hue in degrees, 0 up to 360 (meaningless when grey).
    float hue = 0.0f;
    /// Mean lightness of the cell, 0..1.
    float lightness = 0.0f;
    /// Too little colour to name a hue.
    bool grey = true;
};

/// Below this mean colourfulness (0..1) a cell is grey.
inline constexpr float kGreyChroma = 0.08f;

/// One colour per cell of a `columns` x `rows` grid over `picture`, index x + y * columns with
/// row 0 at the bottom (the board's grid order). Samples at most 16 x 16 pixels per cell, so a
/// 30 x 30 board costs a few milliseconds. Empty for an empty picture or grid.
std::vector<PieceColour> DominantColours(const platform::Image& picture, int columns, int rows);

/// The colour of the pixels `red`, `green`, `blue` (0..255 each) alone.
PieceColour ColourOf(int red, int green, int blue);

} // namespace pellamo
