#pragma once
// RectMask2D: clips everything below its node to its rectangle; nested masks intersect. Hit
// testing honours it too: a point outside an enclosing mask does not hit.

#include "platform/core/Component.h"
#include "platform/core/Geometry.h"
#include "platform/render/RenderTypes.h"

namespace platform {

class Node;

class RectMask2D : public Component {
public:
    /// The mask's rectangle in renderer pixels (origin top-left): the bounding box of its
    /// node's world corners.
    RectI ClipRect() const;
    /// True when `screenPoint` (world space) lies inside every enabled RectMask2D at or above
    /// `node`.
    static bool IsPointVisible(const Node& node, Vector2 screenPoint);
};

} // namespace platform
