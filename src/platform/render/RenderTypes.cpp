/*
 * Computes rectangle overlaps and builds the untinted-by-default, unrotated quads that renderers
 * draw.
 */
#include "platform/render/RenderTypes.h"

#include <algorithm>

namespace platform {

RectI RectI::Intersect(const RectI& a, const RectI& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that only touch count as apart: spans 0..10 and 10..15 give x0 = x1 = 10, so the
    // result is empty.
    if (x1 <= x0 || y1 <= y0) return {a.x, a.y, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

Quad Quad::FromRect(const RectF& r, Color32 tint) {
    Quad q;
    q.corners = {PointF{r.x, r.y}, PointF{r.x + r.w, r.y}, PointF{r.x + r.w, r.y + r.h}, PointF{r.x, r.y + r.h}};
    q.tint = tint;
    return q;
}

} // namespace platform
