#pragma once
// DragTracker: the drag half of pointer handling. At a press it finds the element that takes
// the drag (the nearest drag handler up from the hit) and sends OnInitializePotentialDrag; once
// the pointer has moved past the drag threshold it sends OnBeginDrag, then OnDrag for every move;
// at the release it sends OnDrop to the drop handler under the pointer first, then OnEndDrag to
// the dragged element.

#include "platform/ui/PointerEvents.h"

namespace platform {

class DragTracker {
public:
    /// Pixels a press must move before a drag begins.
    int pixelDragThreshold = 10;

    /// At a press on `hit`: binds the drag target and lets it prepare.
    void Prepare(PointerEventData& e, Node* hit);
    /// At a move of a pressed pointer: begins the drag once past the threshold, then drags.
    void Move(PointerEventData& e);
    /// At a release (or a cancel, which drops nothing) over `hit`: drop, then end of the drag.
    void Finish(PointerEventData& e, Node* hit, bool canceled);
    /// True when a press at `press` that is now at `now` has moved far enough to drag.
    static bool PastThreshold(Vector2 press, Vector2 now, int threshold, bool useThreshold);
};

} // namespace platform
