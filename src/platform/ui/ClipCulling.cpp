/*
 * Compares the node's grown world bounds with a clip rectangle, after turning world heights into
 * rows.
 */
#include "platform/ui/ClipCulling.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/core/Screen.h"

namespace platform {

bool ClipCulling::OutsideOf(const RectI& clip) const {
    const Rect bounds = node().GetWorldBounds();
    const float x0 = bounds.xMin(), x1 = bounds.xMax(), y0 = bounds.yMin(), y1 = bounds.yMax();
    const float grow = std::max(margin, 0.0f);
    const float dx = (x1 - x0) * grow, dy = (y1 - y0) * grow;
    // World y grows upwards, the clip's rows downwards.
    const float h = static_cast<float>(Screen::height());
    // The flip swaps the edges: at screen height 600 without growth, y from 100 to 200 becomes
    // rows 400 to 500.
    const float left = x0 - dx, right = x1 + dx, top = h - y1 - dy, bottom = h - y0 + dy;
    // Edges that only touch count as outside.
    return right <= static_cast<float>(clip.x) || left >= static_cast<float>(clip.x + clip.w) ||
           bottom <= static_cast<float>(clip.y) || top >= static_cast<float>(clip.y + clip.h);
}

} // namespace platform
