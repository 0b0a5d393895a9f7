/*
 * Crops and shrinks a picture while its rows stream in. The constructor fixes the crop, AddRow
 * adds pixels to their block's sums, and Finish divides them. When shrinking, each kept pixel must
 * arrive exactly once: a missing one darkens its block, a repeated one counts twice.
 */
#include "platform/render/SquareReducer.h"

#include <algorithm>

namespace platform {

static_assert(SquareReducer::kMaxFactor * SquareReducer::kMaxFactor * 255 <= 0xFFFF, "a block's sum fits 16 bits");

int SquareReducer::FactorFor(int side, int minSide) {
    // Side 1000 with minSide 300 stops at 2, as 1000 / 4 = 250 is too small.
    int factor = 1;
    while (factor < kMaxFactor && side / (factor * 2) >= minSide) factor *= 2;
    return factor;
}

SquareReducer::SquareReducer(int width, int height, int factor)
        : factor_(std::clamp(factor, 1, kMaxFactor)), side_(std::min(width, height) / factor_) {
    // Pixels that fill no whole block are cut: 103 × 50 at factor 4 keeps 48, with left_ 27 and
    // top_ 1.
    const int kept = side_ * factor_;
    left_ = (width - kept) / 2;
    top_ = (height - kept) / 2;
    if (factor_ == 1) direct_ = Image(side_, side_);
    else sums_.assign(static_cast<std::size_t>(side_) * side_ * 3, 0);
}

void SquareReducer::AddRow(int y, const uint8_t* rgba, int count, int x0, int dx) {
    const int sy = y - top_;
    if (sy < 0 || sy >= side_ * factor_) return;
    const int oy = sy / factor_;
    for (int i = 0; i < count; ++i) {
        const int sx = x0 + i * dx - left_;
        // Tested before dividing, because -1 / 4 gives 0 and would land in the first block.
        if (sx < 0 || sx >= side_ * factor_) continue;
        const uint8_t* p = rgba + static_cast<std::size_t>(i) * 4;
        const int ox = sx / factor_;
        if (factor_ == 1) {
            direct_.At(ox, oy) = {p[0], p[1], p[2], 255};
            continue;
        }
        uint16_t* sum = &sums_[(static_cast<std::size_t>(oy) * side_ + ox) * 3];
        sum[0] = static_cast<uint16_t>(sum[0] + p[0]);
        sum[1] = static_cast<uint16_t>(sum[1] + p[1]);
        sum[2] = static_cast<uint16_t>(sum[2] + p[2]);
    }
}

Image SquareReducer::Finish() {
    if (factor_ == 1) return std::move(direct_);
    Image out(side_, side_);
    const unsigned area = static_cast<unsigned>(factor_ * factor_);
    // Adding half the area rounds to nearest: a sum of 10 over 4 pixels gives 3, not 2.
    auto average = [&](std::size_t at) { return static_cast<uint8_t>((sums_[at] + area / 2) / area); };
    for (int y = 0; y < side_; ++y)
        for (int x = 0; x < side_; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * side_ + x) * 3;
            out.At(x, y) = {average(at), average(at + 1), average(at + 2), 255};
        }
    // Swapping releases the memory now; clear() would keep the capacity.
    std::vector<uint16_t>().swap(sums_);
    return out;
}

} // namespace platform
