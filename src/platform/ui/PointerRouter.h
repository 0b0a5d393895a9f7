#pragma once
// PointerRouter: turns one engine pointer event into handler calls: hit test, enter/exit,
// press, release and click (press and release on the same element without a drag), scroll,
// and hands moves and releases to the DragTracker. Every delivery bubbles to the nearest
// handler up the tree.

#include "platform/input/PointerInput.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

class DragTracker;
class PointerCapture;
struct PointerState;

class PointerRouter {
public:
    /// Seconds between two clicks on the same element that count as a double click.
    static constexpr float kDoubleClickTime = 0.3f;

    /// Routes through `capture` (the per-pointer state) and `drags`; neither is owned.
    PointerRouter(PointerCapture& capture, DragTracker& drags) : capture_(capture), drags_(drags) {}

    /// Delivers one pointer event.
    void Route(const PointerInput& input);

private:
    void Press(PointerState& state, Node* hit);
    void Release(PointerState& state, Node* hit, bool canceled);
    void Scroll(PointerState& state, Node* hit, Vector2 delta);
    static void UpdateEnterExit(PointerEventData& e, Node* entered);

    PointerCapture& capture_;
    DragTracker& drags_;
};

} // namespace platform
