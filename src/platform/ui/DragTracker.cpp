/*
 * Keeps the state of a drag in the event data, so one tracker can serve several pointers. Prepare
 * must come first, since Move does nothing without the target it binds; Finish clears that target.
 */
#include "platform/ui/DragTracker.h"

#include "platform/ui/ExecuteEvents.h"

namespace platform {

void DragTracker::Prepare(PointerEventData& e, Node* hit) {
    e.dragging = false;
    // Reset before the handler below runs, so a handler can switch the threshold off for this
    // press.
    e.useDragThreshold = true;
    e.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (e.pointerDrag) ExecuteEvents::Execute<IInitializePotentialDragHandler>(e.pointerDrag.Get(), e);
}

bool DragTracker::PastThreshold(Vector2 press, Vector2 now, int threshold, bool useThreshold) {
    if (!useThreshold) return true;
    const Vector2 d = now - press;
    const float t = static_cast<float>(threshold);
    // Squares avoid a root: a move of (6, 8) with threshold 10 gives 100 against 100 and starts
    // the drag.
    return d.x * d.x + d.y * d.y >= t * t;
}

void DragTracker::Move(PointerEventData& e) {
    if (!e.pointerDrag) return;
    if (!e.dragging && PastThreshold(e.pressPosition, e.position, pixelDragThreshold, e.useDragThreshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(e.pointerDrag.Get(), e);
        e.dragging = true;
    }
    if (!e.dragging) return;
    // Once a drag runs, the press is no longer a click; a separate press target lets go now.
    if (e.pointerPress && e.pointerPress != e.pointerDrag) {
        ExecuteEvents::Execute<IPointerUpHandler>(e.pointerPress.Get(), e);
        e.pointerPress.Reset();
        e.rawPointerPress.Reset();
    }
    e.eligibleForClick = false;
    // Tested again because the handlers called above may have removed the target.
    if (e.pointerDrag) ExecuteEvents::Execute<IDragHandler>(e.pointerDrag.Get(), e);
}

void DragTracker::Finish(PointerEventData& e, Node* hit, bool canceled) {
    const bool wasDragging = e.pointerDrag && e.dragging;
    if (wasDragging && !canceled) ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, e);
    if (wasDragging && e.pointerDrag) ExecuteEvents::Execute<IEndDragHandler>(e.pointerDrag.Get(), e);
    e.dragging = false;
    e.pointerDrag.Reset();
}

} // namespace platform
