#pragma once
// SquareReducer: keeps the centred square of a picture whose rows a decoder hands over one at a
// time (in any order, as an interlaced file gives them), shrunk by a whole factor by averaging
// factor × factor blocks. It never holds the whole picture, only the shrunk square.

#include <cstdint>
#include <vector>

#include "platform/render/Image.h"

namespace platform {

class SquareReducer {
public:
    /// Largest factor: a block's sums of 8-bit channels must fit 16 bits.
    static constexpr int kMaxFactor = 16;

    /// The factor in 1, 2, 4 .. kMaxFactor that keeps the square of a picture with shortest side
    /// `side` at least `minSide` wide (1 when it is narrower already).
    static int FactorFor(int side, int minSide);
    /// Prepares for a width × height picture shrunk by `factor` (1..kMaxFactor); allocates the
    /// square at once (throws std::bad_alloc when it cannot).
    SquareReducer(int width, int height, int factor);
    /// Side of the square Finish answers.
    int Side() const { return side_; }
    /// Adds `count` RGBA pixels of source row `y`, the i-th at column x0 + i × dx; alpha is
    /// ignored (a photo ends opaque). Pixels outside the square are skipped.
    void AddRow(int y, const uint8_t* rgba, int count, int x0 = 0, int dx = 1);
    /// The opaque square; call once, after every row was added.
    Image Finish();

private:
    int factor_ = 1;
    int side_ = 0;               // of the shrunk square
    int left_ = 0, top_ = 0;     // of the kept source square, side_ × factor_ wide
    Image direct_;               // the square itself when the factor is 1
    std::vector<uint16_t> sums_; // three channels a pixel, when shrinking
};

} // namespace platform
