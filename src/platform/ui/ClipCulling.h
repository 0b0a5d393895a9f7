#pragma once
// ClipCulling: tells the draw pass that its node and everything below it draw within the node's
// rectangle grown by `margin` of its size on each side, so while that area lies wholly outside
// the enclosing mask's clip the whole subtree is skipped, not walked. A scrolled tray then costs
// the pieces in its window, not all of them.

#include "platform/core/Component.h"
#include "platform/render/RenderTypes.h"

namespace platform {

class ClipCulling : public Component {
public:
    /// How far, in units of the node's own width and height, drawing below it may reach past
    /// each side of its rectangle.
    float margin = 1.0f;

    /// True when nothing below the node can show inside `clip` (renderer pixels, origin top-left,
    /// as RectMask2D::ClipRect gives it). A node whose corners are not numbers is never outside.
    bool OutsideOf(const RectI& clip) const;
};

} // namespace platform
