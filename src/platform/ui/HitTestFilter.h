#pragma once
// HitTestFilter: the replaceable last step of hit testing for one canvas. Placed on a canvas's
// element (or above it), it sees the hits the graphic hit test found on that canvas, front to
// back, and may remove some. The base keeps every hit; the game derives its own filters.

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/RaycastResult.h"

namespace platform {

class HitTestFilter : public Component {
public:
    /// Removes the hits at `point` (world space) that should not count; `hits` holds this
    /// canvas's hits front to back. Called only while the filter is enabled and active.
    virtual void FilterHits(Vector2 point, std::vector<RaycastResult>& hits) {
        (void)point;
        (void)hits;
    }
};

} // namespace platform
