#include "pieceimage/PieceHighlight.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pellamo {
namespace {

// How much the lit rim brightens and the shaded rim darkens, in colour levels at full slope.
constexpr float kLight = 70.0f;
constexpr float kShade = 45.0f;

// Box blur of radius r along rows (step 1) or columns (step = width), clamping at the borders.
void BoxBlur(const std::vector<float>& in, std::vector<float>& out, int width, int height, int r, bool rows) {
    const int lines = rows ? height : width;
    const int length = rows ? width : height;
    const int step = rows ? 1 : width;
    const int lineStep = rows ? width : 1;
    const float scale = 1.0f / static_cast<float>(2 * r + 1);
    for (int line = 0; line < lines; ++line) {
        const float* src = in.data() + static_cast<std::ptrdiff_t>(line) * lineStep;
        float* dst = out.data() + static_cast<std::ptrdiff_t>(line) * lineStep;
        auto at = [&](int i) { return src[static_cast<std::ptrdiff_t>(std::clamp(i, 0, length - 1)) * step]; };
        float sum = 0.0f;
        for (int i = -r; i <= r; ++i) sum += at(i);
        for (int i = 0; i < length; ++i) {
            dst[static_cast<std::ptrdiff_t>(i) * step] = sum * scale;
            sum += at(i + r + 1) - at(i - r);
        }
    }
}

uint8_t Shift(uint8_t value, float delta) {
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): clamped to [0, 255] first, so + 0.5 rounds it
    return static_cast<uint8_t>(std::clamp(static_cast<float>(value) + delta, 0.0f, 255.0f) + 0.5f);
}

} // namespace

void PieceHighlight::Apply(PixelView piece) {
    const int w = piece.width, h = piece.height;
    if (w < 3 || h < 3 || piece.pixels == nullptr) return;
    // A bevel a few pixels wide: the slope of the blurred coverage is the rim's normal.
    const int radius = std::max(2, w / 40);
    std::vector<float> alpha(static_cast<std::size_t>(w) * h), blurred(alpha.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) alpha[static_cast<std::size_t>(y) * w + x] = piece.At(x, y).a / 255.0f;
    BoxBlur(alpha, blurred, w, h, radius, true);
    BoxBlur(blurred, alpha, w, h, radius, false);
    const float slopeScale = static_cast<float>(2 * radius + 1) * 0.5f * 0.70710678f;
    for (int y = 1; y + 1 < h; ++y) {
        for (int x = 1; x + 1 < w; ++x) {
            platform::Color32& p = piece.At(x, y);
            if (p.a == 0) continue;
            const auto b = [&](int dx, int dy) { return alpha[static_cast<std::size_t>(y + dy) * w + x + dx]; };
            // Coverage rising towards the bottom-right means the rim faces the top-left light.
            const float facing = ((b(1, 0) - b(-1, 0)) + (b(0, 1) - b(0, -1))) * slopeScale;
            const float delta = facing > 0 ? std::min(facing, 1.0f) * kLight : std::max(facing, -1.0f) * kShade;
            p.r = Shift(p.r, delta);
            p.g = Shift(p.g, delta);
            p.b = Shift(p.b, delta);
        }
    }
}

platform::Image PieceHighlight::MakeHighlighted(const platform::Image& piece) {
    platform::Image copy = piece.Clone();
    Apply(PixelView::Of(copy));
    return copy;
}

} // namespace pellamo
