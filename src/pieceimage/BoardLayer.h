#pragma once
// BoardLayer: one premultiplied board-sized image holding every placed piece, drawn as a single
// texture. Placing a piece adds the picture × the piece's exact coverage (and the coverage into
// alpha); removing subtracts it. Coverages of neighbours sum to one, so a finished board is the
// picture itself with no seam, where alpha-blending separate pieces over a dark table would leave
// faint lines along every cut.

#include <cstdint>
#include <vector>

#include "pieceimage/CoverageRasterizer.h"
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
    /// count as 1).
    BoardLayer(int width, int height, int columnCount, int rowCount);

    /// Adds piece (posX, posY) with `locks`, coloured from `picture` by the same sampling as the
    /// baked piece. False (and nothing changes) when the cell is off the grid or already placed.
    bool Place(const platform::Image& picture, int posX, int posY, const PieceLocks& locks);
    /// Takes a placed piece away again (same picture and locks as when placed). False when the
    /// cell is off the grid or not placed.
    bool Remove(const platform::Image& picture, int posX, int posY, const PieceLocks& locks);
    /// Makes the layer transparent and forgets every placed piece.
    void Clear();
    /// True when piece (posX, posY) is on the layer.
    bool IsPlaced(int posX, int posY) const;

    /// The premultiplied RGBA pixels (rows top-down, row 0 at the board's top edge).
    const platform::Image& Pixels() const { return image_; }
    /// The part changed since the last ClearDirty, for a partial texture update.
    LayerRect DirtyRect() const { return dirty_; }
    /// Forgets the changed area (after the texture was updated).
    void ClearDirty() { dirty_ = {}; }

private:
    bool Apply(const platform::Image& picture, int posX, int posY, const PieceLocks& locks, int sign);
    LayerRect PieceBounds(int posX, int posY) const;
    void PrepareTaps(const platform::Image& picture);
    void Repaint(const platform::Image& picture, int x, int y);
    void MarkDirty(const LayerRect& rect);

    int width_;
    int height_;
    int columns_;
    int rows_;
    platform::Image image_;
    std::vector<int32_t> coverage_; // fixed point, kOne = full, so add and remove cancel exactly
    std::vector<uint8_t> placed_;
    CoverageRasterizer rasterizer_;
    std::vector<float> rowCoverage_;
    std::vector<RasterPoint> outline_;
    struct Tap {
        int first = 0, second = 0;
        float weight = 0;
    };
    std::vector<Tap> columnTaps_;
    std::vector<Tap> rowTaps_;
    int tapsPictureWidth_ = -1;
    int tapsPictureHeight_ = -1;
    LayerRect dirty_;
};

} // namespace pellamo
