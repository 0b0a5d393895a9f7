#pragma once
// PieceCoverage: which pixels of a baked piece image are solid, one bit each, kept when the piece
// is baked so a press can ask "is the piece here?" without reading a texture back.

#include <cstdint>
#include <vector>

#include "platform/core/Geometry.h"

namespace platform {
class Image;
}

namespace pellamo {

class PieceCoverage {
public:
    /// Alpha (0..255) above which a pixel counts as solid: 0.05 of full.
    static constexpr int kSolidAlpha = 12;

    /// Keeps the solid pixels of the `width` × `height` block of `image` at (x, y), rows top to
    /// bottom; an empty image or block forgets what was kept.
    void Capture(const platform::Image& image, int x, int y, int width, int height);
    /// Forgets the kept pixels (every point then counts as solid).
    void Clear();
    /// True when something was captured.
    bool HasCoverage() const { return width_ > 0 && height_ > 0; }
    /// Whether the pixel at `normalised` (0..1 from the bottom-left corner) is solid; true
    /// without coverage, false outside 0..1.
    bool IsSolidAt(platform::Vector2 normalised) const;
    /// A name for the exact alpha of the captured block (its size and every alpha value), the
    /// same for two captures of the same silhouette; 0 without coverage.
    uint64_t AlphaKey() const { return alphaKey_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint64_t> bits_;
    uint64_t alphaKey_ = 0;
};

} // namespace pellamo
