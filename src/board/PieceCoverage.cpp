#include "board/PieceCoverage.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Image.h"

namespace pellamo {

void PieceCoverage::Clear() {
    width_ = height_ = 0;
    bits_.clear();
    alphaKey_ = 0;
}

void PieceCoverage::Capture(const platform::Image& image, int x, int y, int width, int height) {
    Clear();
    if (image.Empty() || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > image.Width() ||
        y + height > image.Height())
        return;
    width_ = width;
    height_ = height;
    bits_.assign((static_cast<std::size_t>(width) * height + 63) / 64, 0);
    // Every bake of a whole board passes here for each piece: one branch-free pass over the rows.
    // The alpha key hashes each row's alpha bytes (FNV-1a, eight at a time) after the block's size.
    constexpr uint64_t kPrime = 0x100000001b3ull;
    uint64_t key = (0xcbf29ce484222325ull ^ static_cast<uint64_t>(width)) * kPrime;
    key = (key ^ static_cast<uint64_t>(height)) * kPrime;
    std::size_t i = 0;
    for (int row = 0; row < height; ++row) {
        const platform::Color32* pixel = image.Pixels() + static_cast<std::size_t>(y + row) * image.Width() + x;
        uint64_t word = 0;
        for (int col = 0; col < width; ++col, ++i) {
            bits_[i / 64] |= uint64_t{pixel[col].a > kSolidAlpha} << (i % 64);
            word = word << 8 | pixel[col].a;
            if (col % 8 == 7 || col == width - 1) {
                key = (key ^ word) * kPrime;
                word = 0;
            }
        }
    }
    alphaKey_ = key | 1; // never 0, which means "no coverage"
}

bool PieceCoverage::IsSolidAt(platform::Vector2 p) const {
    if (!HasCoverage()) return true;
    // Written as a negated test so that NaN also counts as outside.
    if (!(p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f)) return false;
    const int col = std::min(width_ - 1, static_cast<int>(p.x * width_));
    // Rows run downwards, hence the flip; p.y = 0 gives height_, which min pulls back to the last
    // row.
    const int row = std::min(height_ - 1, static_cast<int>((1.0f - p.y) * height_));
    const std::size_t i = static_cast<std::size_t>(row) * width_ + col;
    return (bits_[i / 64] >> (i % 64)) & 1u;
}

} // namespace pellamo
