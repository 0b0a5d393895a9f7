#pragma once
// CoverageRasterizer: exact area coverage of polygons, the way font rasterisers do it. Each edge
// adds the signed area it sweeps into an accumulation row; a running sum along the row then gives
// every pixel the exact fraction of it inside the outline. Two outlines that share an edge walked
// in opposite directions add cancelling areas, so neighbouring coverages sum to one.

#include <span>
#include <vector>

namespace pellamo {

/// A point in pixel coordinates (x right, y down; pixel (i, j) spans [i, i+1] × [j, j+1]).
struct RasterPoint {
    float x = 0;
    float y = 0;
};

class CoverageRasterizer {
public:
    /// Starts a band of rows [rowBegin, rowEnd) of an image `width` pixels wide with zero coverage;
    /// the buffer is kept between bands and only grows.
    void Reset(int width, int rowBegin, int rowEnd);

    /// Adds one directed edge. Parts outside the band's rows are skipped; x is clamped to the
    /// image, which keeps coverage right for outlines that stay inside it.
    void AddLine(RasterPoint a, RasterPoint b);

    /// Adds a closed polygon (the last point joins the first).
    void AddPolygon(std::span<const RasterPoint> points);

    /// Writes the coverage (0…1) of row `row` of the band into `coverage` (width values) and
    /// clears that row's accumulators.
    void ResolveRow(int row, float* coverage);

    /// The raw accumulators of row `row` of the band (Width() + 2 values): the running sum up to
    /// pixel x is its signed coverage. For callers that fuse resolving into their own pixel loop;
    /// they must leave every value zero afterwards, as ResolveRow does.
    float* RowAccumulator(int row) { return accum_.data() + static_cast<std::size_t>(row - rowBegin_) * stride_; }

    /// Image width of the current band.
    int Width() const { return width_; }

private:
    void AccumulateSpan(float* row, float xTop, float xBottom, float d);

    std::vector<float> accum_;
    int width_ = 0;
    int stride_ = 0;
    int rowBegin_ = 0;
    int rowEnd_ = 0;
};

} // namespace pellamo
