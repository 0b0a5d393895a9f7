#include "pieceimage/PieceBaker.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "pieceimage/PieceShape.h"
#include "platform/core/Compat.h"
#include "platform/core/Log.h"

namespace pellamo {
namespace {

// Runs of slots per thread in a whole-grid bake: a few, so a thread that falls behind (the
// machine is busy) leaves its share to the others.
constexpr int kTasksPerThread = 2;

// Bilinear taps of one output column or row: the two picture indices and the weight (0…256) of
// the second.
struct Tap {
    int first = 0;
    int second = 0;
    uint32_t weight = 0;
};

// Everything about one piece that does not depend on the row being drawn.
struct PiecePlan {
    int width = 0;
    int height = 0;
    std::vector<RasterPoint> outline;
    std::vector<Tap> columns; // relative to firstColumn
    std::vector<Tap> rows;
    int firstColumn = 0; // the picture columns the piece reads
    int lastColumn = 0;
};

const platform::Image& BlankPicture() {
    static const platform::Image blank(1, 1, platform::Color32{255, 255, 255, 255});
    return blank;
}

Tap MakeTap(double samplePos, int size) {
    const double base = std::floor(samplePos);
    const int index = static_cast<int>(base);
    Tap tap;
    tap.first = std::clamp(index, 0, size - 1);
    tap.second = std::clamp(index + 1, 0, size - 1);
    tap.weight = static_cast<uint32_t>(std::lround((samplePos - base) * 256.0));
    return tap;
}

// The sampling rule: output (u, v) shows the picture at ((posX + 0.5 + (u − 0.5)·K) / columns,
// (posY + 0.5 + (v − 0.5)·K) / rows), v up; the picture's rows run top-down, hence the flip.
void MakePlan(PiecePlan& plan, const platform::Image& picture, const PieceBakeRequest& request, PieceImageSize size) {
    const double k = PieceBaker::kPuzzleScaleK;
    plan.width = size.width;
    plan.height = size.height;
    plan.columns.resize(static_cast<std::size_t>(size.width));
    for (int i = 0; i < size.width; ++i) {
        const double u = (i + 0.5) / size.width;
        const double tx = (request.posX + 0.5 + (u - 0.5) * k) / request.columnCount;
        plan.columns[static_cast<std::size_t>(i)] = MakeTap(tx * picture.Width() - 0.5, picture.Width());
    }
    plan.firstColumn = plan.columns.front().first;
    plan.lastColumn = plan.columns.back().second;
    for (Tap& tap : plan.columns) {
        tap.first -= plan.firstColumn;
        tap.second -= plan.firstColumn;
    }
    plan.rows.resize(static_cast<std::size_t>(size.height));
    for (int j = 0; j < size.height; ++j) {
        const double v = 1.0 - (j + 0.5) / size.height;
        const double ty = (request.posY + 0.5 + (v - 0.5) * k) / request.rowCount;
        plan.rows[static_cast<std::size_t>(j)] = MakeTap((1.0 - ty) * picture.Height() - 0.5, picture.Height());
    }
    // Cell units to pixels: the image spans [−m, 1 + m] of the cell with m = (K − 1) / 2.
    const float margin = (PieceBaker::kPuzzleScaleK - 1.0f) * 0.5f;
    const float sx = static_cast<float>(size.width) / PieceBaker::kPuzzleScaleK;
    const float sy = static_cast<float>(size.height) / PieceBaker::kPuzzleScaleK;
    const PieceShape shape(request.locks, request.cut, request.posX, request.posY);
    plan.outline.clear();
    for (const ShapePoint& p : shape.Outline()) {
        plan.outline.push_back({(p.x + margin) * sx, (1.0f + margin - p.y) * sy});
    }
}

// Lerps four channels at once, two per 32-bit lane pair; `w` is the weight of b in 0…256.
inline uint32_t LerpPixel(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t iw = 256 - w;
    const uint32_t rb = (((a & 0x00FF00FFu) * iw + (b & 0x00FF00FFu) * w + 0x00800080u) >> 8) & 0x00FF00FFu;
    const uint32_t ga = (((a >> 8) & 0x00FF00FFu) * iw + ((b >> 8) & 0x00FF00FFu) * w + 0x00800080u) & 0xFF00FF00u;
    return rb | ga;
}

// The four-channel lerp and the alpha in the top byte read Color32 as a little-endian word.
static_assert(std::endian::native == std::endian::little);

inline uint32_t Load(const platform::Color32* row, int x) {
    return std::bit_cast<uint32_t>(row[x]);
}

} // namespace

struct PieceBaker::Scratch {
    CoverageRasterizer rasterizer;
    std::vector<uint32_t> blended;
    PiecePlan plan;
};

namespace {

// Blends the two picture rows of a row tap over the picture columns the piece reads, so each
// output pixel then needs only the horizontal lerp.
void BlendRows(const PiecePlan& plan, const platform::Image& picture, const Tap& rowTap, uint32_t* out) {
    const platform::Color32* upper = &picture.At(0, rowTap.first);
    const platform::Color32* lower = &picture.At(0, rowTap.second);
    for (int x = plan.firstColumn; x <= plan.lastColumn; ++x) {
        out[x - plan.firstColumn] = LerpPixel(Load(upper, x), Load(lower, x), rowTap.weight);
    }
}

// Rasterises the piece's outline once over all its rows.
void RasterizeOutline(const PiecePlan& plan, CoverageRasterizer& raster) {
    raster.Reset(plan.width, 0, plan.height);
    raster.AddPolygon(plan.outline);
}

// Draws rows [rowBegin, rowEnd) from the outline's coverage in `raster` (clearing those rows of
// it); bands of one piece may run at once, each with its own `blendedRow` buffer.
void RenderRows(const PiecePlan& plan, const platform::Image& picture, PixelView target, int rowBegin, int rowEnd,
                CoverageRasterizer& raster, std::vector<uint32_t>& blendedRow) {
    blendedRow.resize(static_cast<std::size_t>(plan.lastColumn - plan.firstColumn + 1));
    const Tap* const columns = plan.columns.data();
    const uint32_t* const blended = blendedRow.data();
    for (int y = rowBegin; y < rowEnd; ++y) {
        BlendRows(plan, picture, plan.rows[static_cast<std::size_t>(y)], blendedRow.data());
        // Resolving the coverage inside the pixel loop hides the running sum's latency behind
        // the colour work.
        float* const accum = raster.RowAccumulator(y);
        platform::Color32* const out = &target.At(0, y);
        float sum = 0.0f;
        for (int x = 0; x < plan.width; ++x) {
            sum += accum[x];
            accum[x] = 0.0f;
            const float coverage = std::min(std::fabs(sum), 1.0f);
            const Tap c = columns[x];
            const uint32_t colour = LerpPixel(blended[c.first], blended[c.second], c.weight) & 0x00FFFFFFu;
            // NOLINTNEXTLINE(bugprone-incorrect-roundings): coverage is in [0, 1], so + 0.5 rounds it, cheaply
            const auto alpha = static_cast<uint32_t>(coverage * 255.0f + 0.5f);
            out[x] = std::bit_cast<platform::Color32>(colour | (alpha << 24));
        }
        accum[plan.width] = 0.0f;
        accum[plan.width + 1] = 0.0f;
    }
}

PieceBakeRequest Sanitised(PieceBakeRequest request) {
    request.columnCount = std::max(request.columnCount, 1);
    request.rowCount = std::max(request.rowCount, 1);
    return request;
}

} // namespace

PieceBaker::PieceBaker(int threads) : pool_(threads) {
    for (int i = 0; i < pool_.ThreadCount(); ++i) scratch_.push_back(std::make_unique<Scratch>());
}

PieceBaker::~PieceBaker() = default;

PieceImageSize PieceBaker::PieceSize(int pictureWidth, int pictureHeight, int columnCount, int rowCount,
                                     int minPieceSize) {
    const int least = std::clamp(minPieceSize, 1, kMinPieceSize);
    return {std::max(std::max(pictureWidth, 0) / std::max(columnCount, 1), least),
            std::max(std::max(pictureHeight, 0) / std::max(rowCount, 1), least)};
}

platform::Image PieceBaker::Bake(const platform::Image& picture, const PieceBakeRequest& request) {
    platform::Image image;
    BakeInto(picture, request, image);
    return image;
}

void PieceBaker::BakeInto(const platform::Image& picture, const PieceBakeRequest& request, platform::Image& target) {
    const PieceBakeRequest r = Sanitised(request);
    const PieceImageSize size = PieceSize(picture.Width(), picture.Height(), r.columnCount, r.rowCount, r.minPieceSize);
    if (target.Width() != size.width || target.Height() != size.height) target.Resize(size.width, size.height);
    BakeInto(picture, r, PixelView::Of(target));
}

void PieceBaker::BakeInto(const platform::Image& picture, const PieceBakeRequest& request, PixelView target) {
    const PieceBakeRequest r = Sanitised(request);
    const PieceImageSize size = PieceSize(picture.Width(), picture.Height(), r.columnCount, r.rowCount, r.minPieceSize);
    if (target.pixels == nullptr || target.width != size.width || target.height != size.height) {
        platform::Log::Error("PieceBaker: target does not match the piece size");
        return;
    }
    const platform::Image& source = picture.Empty() ? BlankPicture() : picture;
    PiecePlan& plan = scratch_[0]->plan;
    MakePlan(plan, source, r, size);
    CoverageRasterizer& raster = scratch_[0]->rasterizer;
    RasterizeOutline(plan, raster);
    // Bands of rows, a couple per thread so an uneven band does not hold the others up; they
    // share the one rasterised outline and each clears only its own rows of it.
    const int bands = std::min(size.height, ThreadCount() * 2);
    pool_.ParallelFor(bands, [&](int band, int worker) {
        const int begin = size.height * band / bands;
        const int end = size.height * (band + 1) / bands;
        RenderRows(plan, source, target, begin, end, raster, scratch_[static_cast<std::size_t>(worker)]->blended);
    });
}

PieceAtlas PieceBaker::BakeAll(const platform::Image& picture, int columnCount, int rowCount,
                               std::span<const PieceLocks> locks, int maxPageSize, int minPieceSize, PieceCut cut) {
    PieceAtlas atlas;
    BakeAll(picture, columnCount, rowCount, locks, atlas, maxPageSize, minPieceSize, cut);
    return atlas;
}

bool PieceBaker::BakeAll(const platform::Image& picture, int columnCount, int rowCount,
                         std::span<const PieceLocks> locks, PieceAtlas& atlas, int maxPageSize, int minPieceSize,
                         PieceCut cut) {
    const int columns = std::max(columnCount, 1);
    const int rows = std::max(rowCount, 1);
    const int count = columns * rows;
    if (locks.size() != static_cast<std::size_t>(count)) {
        platform::Log::Error("PieceBaker: lock count does not match the grid");
        return false;
    }
    const PieceImageSize size = PieceSize(picture.Width(), picture.Height(), columns, rows, minPieceSize);
    const platform::Image& source = picture.Empty() ? BlankPicture() : picture;
    atlas.Reshape(count, size.width, size.height, maxPageSize);
    // Each task bakes a run of neighbouring slots, so the threads write far apart: new pages are
    // faulted in by the threads that first write them, and threads writing the same stretch of
    // memory at once would queue on the kernel's page-table lock for it.
    const int tasks = std::min(count, ThreadCount() * kTasksPerThread);
    pool_.ParallelFor(tasks, [&](int task, int worker) {
        Scratch& scratch = *scratch_[static_cast<std::size_t>(worker)];
        const int first = count * task / tasks;
        const int last = count * (task + 1) / tasks;
        for (int index = first; index < last; ++index) {
            const PieceBakeRequest request{index % columns,
                                           index / columns,
                                           columns,
                                           rows,
                                           locks[static_cast<std::size_t>(index)],
                                           minPieceSize,
                                           cut};
            MakePlan(scratch.plan, source, request, size);
            RasterizeOutline(scratch.plan, scratch.rasterizer);
            RenderRows(scratch.plan, source, atlas.SlotView(index), 0, size.height, scratch.rasterizer,
                       scratch.blended);
        }
    });
    return true;
}

} // namespace pellamo
