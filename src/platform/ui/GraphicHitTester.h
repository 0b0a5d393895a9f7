#pragma once
// GraphicHitTester: finds the graphics under a point, front to back (canvases by sorting order,
// then reverse tree order), honouring raycastTarget, CanvasGroup blocksRaycasts, RectMask2D
// clipping, and each canvas's HitTestFilter.

#include <vector>

#include "platform/core/Geometry.h"
#include "platform/ui/RaycastResult.h"

namespace platform {

class Node;

class GraphicHitTester {
public:
    /// Replaces `out` with every hit at `point` (world space), front to back.
    static void RaycastAll(Vector2 point, std::vector<RaycastResult>& out);
    /// The element of the frontmost hit at `point`, or null.
    static Node* FrontmostHit(Vector2 point);
};

} // namespace platform
