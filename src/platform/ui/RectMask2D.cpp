/*
 * Turns the node's bounds into a pixel rectangle for clipping, and separately walks up the
 * ancestors to test a point.
 */
#include "platform/ui/RectMask2D.h"

#include <cmath>

#include "platform/core/Node.h"
#include "platform/core/Screen.h"

namespace platform {

RectI RectMask2D::ClipRect() const {
    const Rect bounds = node().GetWorldBounds();
    const float x0 = bounds.xMin(), x1 = bounds.xMax(), y0 = bounds.yMin(), y1 = bounds.yMax();
    const float h = static_cast<float>(Screen::height());
    // Edges are rounded before the size is taken: 10.4 to 20.6 becomes 10 to 21, width 11.
    const int left = static_cast<int>(std::lround(x0));
    const int right = static_cast<int>(std::lround(x1));
    // World y points up, pixel y down: at height 600, yMax 500 gives top 100.
    const int top = static_cast<int>(std::lround(h - y1));
    const int bottom = static_cast<int>(std::lround(h - y0));
    return {left, top, right - left, bottom - top};
}

bool RectMask2D::IsPointVisible(const Node& node, Vector2 screenPoint) {
    for (const Node* n = &node; n; n = n->parent()) {
        const auto* mask = n->GetComponent<RectMask2D>();
        if (!mask || !mask->enabled()) continue;
        const Vector2 local = n->InverseTransformPoint(Vector3(screenPoint)).xy();
        if (!n->rect().Contains(local)) return false;
    }
    return true;
}

} // namespace platform
