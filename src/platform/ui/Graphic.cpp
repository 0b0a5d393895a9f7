/*
 * Decides whether a point hits a graphic: the flag, group and mask checks come first, and the
 * virtual shape test, by default the rectangle, runs last.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"

namespace platform {

bool Graphic::RectContains(Vector2 screenPoint) const {
    // Converting the point, not the rectangle, keeps the containment test axis-aligned even for a
    // rotated node.
    const Vector2 local = node().InverseTransformPoint(Vector3(screenPoint)).xy();
    return node().rect().Contains(local);
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    return RectContains(screenPoint);
}

bool Graphic::IsRaycastHit(Vector2 screenPoint) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    const Node& n = node();
    if (CanvasGroup::IsRaycastBlocked(n)) return false;
    if (!RectMask2D::IsPointVisible(n, screenPoint)) return false;
    return Raycast(screenPoint);
}

} // namespace platform
