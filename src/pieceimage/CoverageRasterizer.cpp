/*
 * Turns polygon outlines into per-pixel coverage by storing signed area changes, one accumulator
 * row per image row of the band. Reset sizes and zeroes the band, AddPolygon and AddLine cut edges
 * into one piece per row, and AccumulateSpan spreads each piece over the cells it crosses.
 * ResolveRow sums a row from left to right and consumes it, so resolving it again yields zeros
 * until more edges are added.
 */
#include "pieceimage/CoverageRasterizer.h"

#include <algorithm>
#include <cmath>

namespace pellamo {

void CoverageRasterizer::Reset(int width, int rowBegin, int rowEnd) {
    width_ = std::max(width, 0);
    stride_ = width_ + 2; // room for the spill of an edge touching the right border
    rowBegin_ = rowBegin;
    // An inverted range becomes an empty band; a negative row count would wrap to a huge size
    // below.
    rowEnd_ = std::max(rowEnd, rowBegin);
    const std::size_t size = static_cast<std::size_t>(stride_) * (rowEnd_ - rowBegin_);
    if (accum_.size() < size) accum_.resize(size);
    std::fill(accum_.begin(), accum_.begin() + static_cast<std::ptrdiff_t>(size), 0.0f);
}

void CoverageRasterizer::AddPolygon(std::span<const RasterPoint> points) {
    if (points.size() < 3) return;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) AddLine(points[i], points[i + 1]);
    AddLine(points.back(), points.front());
}

void CoverageRasterizer::AddLine(RasterPoint a, RasterPoint b) {
    // A horizontal edge sweeps no area, and its slope would divide by zero.
    if (a.y == b.y) return;
    const float maxX = static_cast<float>(width_);
    a.x = std::clamp(a.x, 0.0f, maxX);
    b.x = std::clamp(b.x, 0.0f, maxX);
    // Walk downwards; the direction only flips the sign of the swept area.
    float dir = 1.0f;
    if (a.y > b.y) {
        std::swap(a, b);
        dir = -1.0f;
    }
    const float dxdy = (b.x - a.x) / (b.y - a.y);
    const int yFirst = std::max(static_cast<int>(std::floor(a.y)), rowBegin_);
    const int yLast = std::min(static_cast<int>(std::ceil(b.y)), rowEnd_);
    for (int y = yFirst; y < yLast; ++y) {
        // Only the part of the edge inside row y counts: from y 1.25 to 3.5, rows 1, 2 and 3 get
        // dy 0.75, 1 and 0.5.
        const float top = std::max(static_cast<float>(y), a.y);
        const float bottom = std::min(static_cast<float>(y + 1), b.y);
        const float dy = bottom - top;
        if (dy <= 0.0f) continue;
        const float xTop = a.x + (top - a.y) * dxdy;
        const float xBottom = a.x + (bottom - a.y) * dxdy;
        AccumulateSpan(RowAccumulator(y), xTop, xBottom, dy * dir);
    }
}

void CoverageRasterizer::AccumulateSpan(float* row, float xTop, float xBottom, float d) {
    const float x0 = std::min(xTop, xBottom);
    const float x1 = std::max(xTop, xBottom);
    const float x0floor = std::floor(x0);
    const int x0i = static_cast<int>(x0floor);
    const float x1ceil = std::ceil(x1);
    const int x1i = static_cast<int>(x1ceil);
    if (x1i <= x0i + 1) {
        // The edge stays inside one pixel column: split by the mean x.
        const float xm = 0.5f * (xTop + xBottom) - x0floor;
        // With x going from 2 to 2.5 and d = 1, xm is 0.25: cell 2 gets 0.75 and cell 3 gets 0.25,
        // so the running sum is 1 from pixel 3 on.
        row[x0i] += d - d * xm;
        row[x0i + 1] += d * xm;
        return;
    }
    // The edge crosses several columns: the area left of it grows linearly between the partial
    // first and last columns.
    const float s = 1.0f / (x1 - x0);
    const float x0f = x0 - x0floor;
    const float a0 = 0.5f * s * (1.0f - x0f) * (1.0f - x0f);
    const float x1f = x1 - x1ceil + 1.0f;
    const float am = 0.5f * s * x1f * x1f;
    // From x 0.5 to 2.5 with d = 1, cells 0 to 3 get 0.0625, 0.4375, 0.4375 and 0.0625, which
    // again add up to d.
    row[x0i] += d * a0;
    if (x1i == x0i + 2) {
        row[x0i + 1] += d * (1.0f - a0 - am);
    } else {
        const float a1 = s * (1.5f - x0f);
        row[x0i + 1] += d * (a1 - a0);
        for (int xi = x0i + 2; xi < x1i - 1; ++xi) row[xi] += d * s;
        const float a2 = a1 + static_cast<float>(x1i - x0i - 3) * s;
        row[x1i - 1] += d * (1.0f - a2 - am);
    }
    row[x1i] += d * am;
}

void CoverageRasterizer::ResolveRow(int row, float* coverage) {
    float* acc = RowAccumulator(row);
    float sum = 0.0f;
    for (int x = 0; x < width_; ++x) {
        sum += acc[x];
        acc[x] = 0.0f;
        // The sign of the sum follows the winding direction, so only its magnitude counts; the cap
        // holds overlapping outlines at full coverage.
        coverage[x] = std::min(std::fabs(sum), 1.0f);
    }
    acc[width_] = 0.0f;
    acc[width_ + 1] = 0.0f;
}

} // namespace pellamo
