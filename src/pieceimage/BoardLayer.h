#pragma once
// BoardLayer: one premultiplied board-sized image holding every placed piece, drawn as a single
// texture. Placing a piece adds its exact coverage; removing subtracts it. Coverages of neighbours
// sum to one, so a finished board is the picture itself with no seam, where alpha-blending
// separate pieces over a dark table would leave faint lines along every cut. Only the coverage is
// kept (16 bits a pixel): the colours are painted from the picture for the part being uploaded.

#include <cstdint>
#include <vector>

#include "pieceimage/CoverageRasterizer.h"
#include "pieceimage/PieceCut.h"
#include "pieceimage/PieceLocks.h"
#include "platform/render/Image.h"

namespace pellamo {

/// A pixel rectangle [x, x + width) × [y, y + height); empty when width or height is 0.
struct LayerRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
};

class BoardLayer {
public:
    /// A transparent layer of width × height pixels over a columns × rows grid (sizes below 1
    /// count as 1), its pieces cut in `cut`.
    BoardLayer(int width, int height, int columnCount, int rowCount, PieceCut cut = {});
    /// The cut its pieces are placed in.
    PieceCut cut() const { return cut_; }

    /// Adds the coverage of piece (posX, posY) with `locks`. False (and nothing changes) when the
    /// cell is off the grid or already placed.
    bool Place(int posX, int posY, const PieceLocks& locks);
    /// Takes a placed piece away again (same locks as when placed). False when the cell is off
    /// the grid or not placed.
    bool Remove(int posX, int posY, const PieceLocks& locks);
    /// Makes the layer transparent and forgets every placed piece.
    void Clear();
    /// True when piece (posX, posY) is on the layer.
    bool IsPlaced(int posX, int posY) const;

    /// Layer width in pixels.
    int Width() const { return width_; }
    /// Layer height in pixels.
    int Height() const { return height_; }
    /// Paints the part `rect` (clipped to the layer) as premultiplied RGBA into `out`, resized to
    /// the clipped size reusing its buffer; colours come from `picture` by the same sampling as
    /// the baked pieces (rows top-down, row 0 at the board's top edge).
    void PaintRect(const platform::Image& picture, const LayerRect& rect, platform::Image& out) const;
    /// The whole layer painted from `picture` (for tests and one-off uses).
    platform::Image Paint(const platform::Image& picture) const;
    /// Bytes held per layer pixel (the coverage).
    static constexpr int kBytesPerPixel = 2;
    /// The part changed since the last ClearDirty, for a partial texture update.
    LayerRect DirtyRect() const { return dirty_; }
    /// Forgets the changed area (after the texture was updated).
    void ClearDirty() { dirty_ = {}; }

private:
    bool Apply(int posX, int posY, const PieceLocks& locks, int sign);
    LayerRect PieceBounds(int posX, int posY) const;
    void PrepareTaps(const platform::Image& picture) const;
    platform::Color32 PaintPixel(const platform::Image& picture, int x, int y) const;
    void MarkDirty(const LayerRect& rect);

    int width_;
    int height_;
    int columns_;
    PieceCut cut_;
    int rows_;
    // Fixed point, kOne = full; sums wrap like any unsigned value, so add and remove cancel exactly.
    std::vector<uint16_t> coverage_;
    std::vector<uint8_t> placed_;
    CoverageRasterizer rasterizer_;
    std::vector<float> rowCoverage_;
    std::vector<RasterPoint> outline_;
    struct Tap {
        int first = 0, second = 0;
        float weight = 0;
    };
    // Sampling taps, a cache of the picture size last painted from.
    mutable std::vector<Tap> columnTaps_;
    mutable std::vector<Tap> rowTaps_;
    mutable int tapsPictureWidth_ = -1;
    mutable int tapsPictureHeight_ = -1;
    LayerRect dirty_;
};

} // namespace pellamo
