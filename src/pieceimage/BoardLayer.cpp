/*
 * Keeps, for each pixel of the board, the summed share of it that placed pieces cover, and turns
 * those sums into colours only when asked to paint. Place and Remove check the grid cell and hand
 * over to Apply, which rasterises the piece's outline inside its bounding box, adds or subtracts
 * the result in the coverage sums, sets the cell's flag and grows the dirty rectangle. PaintRect
 * reads the sums and samples the picture through cached taps. Painting leaves the dirty rectangle
 * alone, so the caller paints DirtyRect first and calls ClearDirty afterwards.
 */
#include "pieceimage/BoardLayer.h"

#include <algorithm>
#include <cmath>

#include "pieceimage/PieceShape.h"

namespace pellamo {
namespace {

// Up to four pieces meet at a pixel; their rounded shares sum to about kOne, far below 2^16.
constexpr int kOne = 1 << 14;
// A piece reaches this far beyond its cell (connectors plus a pixel of anti-aliasing slack).
constexpr float kReach = PieceShape::kMaxConnectorReach + 0.02f;

// Stands in for an empty picture, so placed pieces paint plain white. Sampling needs a side of at
// least 1, because the taps clamp to [0, size - 1].
const platform::Image& BlankPicture() {
    static const platform::Image blank(1, 1, platform::Color32{255, 255, 255, 255});
    return blank;
}

} // namespace

// Raising each size to at least 1 keeps the later divisions by columns and rows valid. The dirty
// rectangle starts empty, so a new layer reports nothing to upload.
BoardLayer::BoardLayer(int width, int height, int columnCount, int rowCount, PieceCut cut)
        : width_(std::max(width, 1)), height_(std::max(height, 1)), columns_(std::max(columnCount, 1)), cut_(cut),
          rows_(std::max(rowCount, 1)), coverage_(static_cast<std::size_t>(width_) * height_, 0),
          placed_(static_cast<std::size_t>(columns_) * rows_, 0) {}

bool BoardLayer::IsPlaced(int posX, int posY) const {
    if (posX < 0 || posY < 0 || posX >= columns_ || posY >= rows_) return false;
    return placed_[static_cast<std::size_t>(posY) * columns_ + posX] != 0;
}

bool BoardLayer::Place(int posX, int posY, const PieceLocks& locks) {
    // The range test can't be left to IsPlaced, which answers false for a cell off the grid just
    // as it does for a free one.
    if (posX < 0 || posY < 0 || posX >= columns_ || posY >= rows_ || IsPlaced(posX, posY)) return false;
    return Apply(posX, posY, locks, +1);
}

bool BoardLayer::Remove(int posX, int posY, const PieceLocks& locks) {
    if (!IsPlaced(posX, posY)) return false;
    return Apply(posX, posY, locks, -1);
}

void BoardLayer::Clear() {
    std::fill(coverage_.begin(), coverage_.end(), 0);
    std::fill(placed_.begin(), placed_.end(), 0);
    MarkDirty({0, 0, width_, height_});
}

// Rounds outwards to whole pixels and clips to the layer, so Apply can index the coverage with the
// box unchecked. posY counts up from the bottom: with 3 rows, posY 0 gives topRow 2, the lowest
// band of pixels.
LayerRect BoardLayer::PieceBounds(int posX, int posY) const {
    const double cw = static_cast<double>(width_) / columns_;
    const double ch = static_cast<double>(height_) / rows_;
    const int x0 = std::max(0, static_cast<int>(std::floor((posX - kReach) * cw)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil((posX + 1 + kReach) * cw)));
    const int topRow = rows_ - 1 - posY; // rows count down from the board's top edge
    const int y0 = std::max(0, static_cast<int>(std::floor((topRow - kReach) * ch)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil((topRow + 1 + kReach) * ch)));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool BoardLayer::Apply(int posX, int posY, const PieceLocks& locks, int sign) {
    const LayerRect box = PieceBounds(posX, posY);
    const float cw = static_cast<float>(width_) / static_cast<float>(columns_);
    const float ch = static_cast<float>(height_) / static_cast<float>(rows_);
    const PieceShape shape(locks, cut_, posX, posY);
    std::vector<RasterPoint>& outline = outline_;
    outline.clear();
    for (const ShapePoint& p : shape.Outline()) {
        // Moves the outline from cell units with y up to box pixels with y down. With 3 rows of
        // 100 pixels, the bottom edge (p.y = 0) of posY 0 lands at layer y 300, before box.y is
        // taken off.
        outline.push_back({(static_cast<float>(posX) + p.x) * cw - static_cast<float>(box.x),
                           (static_cast<float>(rows_ - posY) - p.y) * ch - static_cast<float>(box.y)});
    }
    rasterizer_.Reset(box.width, 0, box.height);
    rasterizer_.AddPolygon(outline);
    rowCoverage_.resize(static_cast<std::size_t>(box.width));
    for (int row = 0; row < box.height; ++row) {
        rasterizer_.ResolveRow(row, rowCoverage_.data());
        const int y = box.y + row;
        for (int col = 0; col < box.width; ++col) {
            const float c = rowCoverage_[static_cast<std::size_t>(col)];
            if (c <= 0.0f) continue;
            uint16_t& cell = coverage_[static_cast<std::size_t>(y) * width_ + box.x + col];
            // Rounding happens before the sign is applied, so the same locks give the same integer
            // both times and Remove restores the exact earlier sum. Other locks would leave
            // residue behind.
            cell = static_cast<uint16_t>(cell + sign * static_cast<int>(std::lround(c * kOne)));
        }
    }
    placed_[static_cast<std::size_t>(posY) * columns_ + posX] = sign > 0 ? 1 : 0;
    MarkDirty(box);
    return true;
}

void BoardLayer::PrepareTaps(const platform::Image& picture) const {
    // The layer's own size never changes, so the picture's size alone decides whether the taps
    // still hold; another picture of equal size reuses them. Painting writes this cache although
    // it is const, so paints of one layer must not overlap.
    if (picture.Width() == tapsPictureWidth_ && picture.Height() == tapsPictureHeight_) return;
    tapsPictureWidth_ = picture.Width();
    tapsPictureHeight_ = picture.Height();
    // The layer pixel's centre as a texture coordinate, then the same bilinear taps the piece
    // bake uses, so a placed piece looks exactly like its baked image.
    auto taps = [](int count, int size, std::vector<Tap>& out) {
        out.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            // For 4 layer pixels over 2 picture pixels, i = 1 gives 0.25, blending pixels 0 and 1
            // with weight 0.25. i = 0 gives -0.25, where both taps clamp to pixel 0 and the weight
            // stops mattering.
            const double pos = (i + 0.5) / count * size - 0.5;
            const double base = std::floor(pos);
            const int index = static_cast<int>(base);
            out[static_cast<std::size_t>(i)] = {std::clamp(index, 0, size - 1), std::clamp(index + 1, 0, size - 1),
                                                static_cast<float>(pos - base)};
        }
    };
    taps(width_, picture.Width(), columnTaps_);
    taps(height_, picture.Height(), rowTaps_);
}

void BoardLayer::PaintRect(const platform::Image& picture, const LayerRect& rect, platform::Image& out) const {
    const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    const int x1 = std::min(rect.x + rect.width, width_), y1 = std::min(rect.y + rect.height, height_);
    // A rectangle wholly outside the layer gives an empty image.
    if (x1 <= x0 || y1 <= y0) {
        out = platform::Image();
        return;
    }
    const platform::Image& source = picture.Empty() ? BlankPicture() : picture;
    PrepareTaps(source);
    if (out.Width() != x1 - x0 || out.Height() != y1 - y0) out = platform::Image(x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y) {
        const uint16_t* row = &coverage_[static_cast<std::size_t>(y) * width_];
        for (int x = x0; x < x1; ++x)
            out.At(x - x0, y - y0) = row[x] == 0 ? platform::Color32{} : PaintPixel(source, x, y);
    }
}

platform::Image BoardLayer::Paint(const platform::Image& picture) const {
    platform::Image out;
    PaintRect(picture, {0, 0, width_, height_}, out);
    return out;
}

platform::Color32 BoardLayer::PaintPixel(const platform::Image& picture, int x, int y) const {
    const int raw = coverage_[static_cast<std::size_t>(y) * width_ + x];
    // Each share is rounded separately, so a full pixel's sum can end slightly above kOne; the cap
    // keeps colour and alpha within 255.
    const float c = static_cast<float>(std::min(raw, kOne)) / static_cast<float>(kOne);
    const Tap& tx = columnTaps_[static_cast<std::size_t>(x)];
    const Tap& ty = rowTaps_[static_cast<std::size_t>(y)];
    const platform::Color32 p00 = picture.At(tx.first, ty.first), p10 = picture.At(tx.second, ty.first);
    const platform::Color32 p01 = picture.At(tx.first, ty.second), p11 = picture.At(tx.second, ty.second);
    auto channel = [&](uint8_t a, uint8_t b, uint8_t d, uint8_t e) {
        const float top = a + (b - a) * tx.weight;
        const float bottom = d + (e - d) * tx.weight;
        // NOLINTNEXTLINE(bugprone-incorrect-roundings): a colour is never negative, so + 0.5 rounds it
        return static_cast<uint8_t>((top + (bottom - top) * ty.weight) * c + 0.5f);
    };
    // Colours are already multiplied by coverage: at a raw sum of 8192, half of kOne, a channel of
    // 200 becomes 100 and alpha becomes 128.
    return {channel(p00.r, p10.r, p01.r, p11.r), channel(p00.g, p10.g, p01.g, p11.g),
            // NOLINTNEXTLINE(bugprone-incorrect-roundings): coverage is never negative, so + 0.5 rounds it
            channel(p00.b, p10.b, p01.b, p11.b), static_cast<uint8_t>(c * 255.0f + 0.5f)};
}

void BoardLayer::MarkDirty(const LayerRect& rect) {
    if (rect.Empty()) return;
    // An empty rectangle must be replaced, not merged, or its zero origin would stretch the result
    // to the top-left corner.
    if (dirty_.Empty()) {
        dirty_ = rect;
        return;
    }
    const int x0 = std::min(dirty_.x, rect.x), y0 = std::min(dirty_.y, rect.y);
    const int x1 = std::max(dirty_.x + dirty_.width, rect.x + rect.width);
    const int y1 = std::max(dirty_.y + dirty_.height, rect.y + rect.height);
    // The result is one bounding box, which may take in unchanged pixels: {0, 0, 10, 10} and {20,
    // 5, 10, 10} give {0, 0, 30, 15}.
    dirty_ = {x0, y0, x1 - x0, y1 - y0};
}

} // namespace pellamo
