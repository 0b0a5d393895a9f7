#pragma once
// RaycastResult: one graphic under a point, as the hit tester reports it (front to back).

#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

namespace platform {

class Canvas;
class Graphic;
class Node;

/// A hit: the graphic, its element, the canvas whose draw turn it belongs to and the point.
struct RaycastResult {
    Ref<Graphic> graphic;
    Ref<Node> node;
    Ref<Canvas> canvas;
    Vector2 screenPosition; ///< world space, as PointerEventData positions
};

} // namespace platform
