#include "platform/ui/RectMask2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/core/Screen.h"

namespace platform {

RectI RectMask2D::ClipRect() const {
    const auto corners = node().GetWorldCorners();
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    const float h = static_cast<float>(Screen::height());
    const int left = static_cast<int>(std::lround(x0));
    const int right = static_cast<int>(std::lround(x1));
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
