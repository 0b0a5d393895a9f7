/*
 * Feeds each pointer event through a fixed sequence: refresh the pointer's stored delta and
 * position, hit test once, then branch on the phase with that hit. Press records which element
 * took the press, and Release compares it with the element under the pointer to decide on a click.
 * The per-pointer state from the capture carries this between events, and both steps pass the same
 * data on to the drag tracker. Hover changes from each phase go through UpdateEnterExit.
 */
#include "platform/ui/PointerRouter.h"

#include <vector>

#include "platform/core/Time.h"
#include "platform/ui/DragTracker.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/GraphicHitTester.h"
#include "platform/ui/PointerCapture.h"

namespace platform {
namespace {

// Runs from the node itself up to the root; null gives an empty chain.
std::vector<Node*> Ancestry(Node* node) {
    std::vector<Node*> chain;
    for (Node* n = node; n; n = n->parent()) chain.push_back(n);
    return chain;
}

bool Contains(const std::vector<Node*>& chain, Node* node) {
    for (Node* n : chain)
        if (n == node) return true;
    return false;
}

} // namespace

void PointerRouter::Route(const PointerInput& input) {
    PointerState& state = capture_.Acquire(input.id);
    PointerEventData& e = state.data;
    e.delta = input.position - e.position;
    // The last known position may belong to an earlier, unrelated touch or hover, so a fresh press
    // starts with no movement.
    if (input.phase == PointerPhase::Down && !state.pressed) e.delta = {};
    e.position = input.position;
    e.used = false;
    Node* hit = GraphicHitTester::FrontmostHit(input.position);
    e.pointerCurrentRaycast = hit;

    switch (input.phase) {
    case PointerPhase::Down:
        if (state.pressed) break; // a second button while one is held changes nothing
        e.button = input.button;
        Press(state, hit);
        break;
    case PointerPhase::Move:
        UpdateEnterExit(e, hit);
        // Hover is updated even without a press, but the drag tracker hears only of real movement
        // while pressed.
        if (state.pressed && (e.delta.x != 0.0f || e.delta.y != 0.0f)) drags_.Move(e);
        break;
    case PointerPhase::Up:
    case PointerPhase::Cancel:
        // Only the button that started the press can end it; others are ignored.
        if (state.pressed && input.button == e.button) Release(state, hit, input.phase == PointerPhase::Cancel);
        break;
    case PointerPhase::Scroll: Scroll(state, hit, input.scrollDelta); break;
    }
    // A lifted finger leaves nothing behind; the mouse keeps its hover.
    if (input.id != kMousePointerId && !state.pressed) capture_.Release(input.id);
}

void PointerRouter::Press(PointerState& state, Node* hit) {
    PointerEventData& e = state.data;
    state.pressed = true;
    e.eligibleForClick = true;
    e.pressPosition = e.position;
    UpdateEnterExit(e, hit);
    Node* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, e);
    // With no down handler up the tree, the nearest click handler becomes the pressed element, so
    // click-only elements still work.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    const float now = static_cast<float>(Time::unscaledTime());
    // Each press restarts the interval: presses on one element at 1.00, 1.20 and 1.45 s count 1,
    // 2, 3, because every gap is below 0.3 s.
    const bool again = pressed && state.lastPress == pressed && now - e.clickTime < kDoubleClickTime;
    e.clickCount = again ? e.clickCount + 1 : 1;
    e.clickTime = now;
    e.pointerPress = pressed;
    e.rawPointerPress = hit;
    state.lastPress = pressed;
    drags_.Prepare(e, hit);
}

void PointerRouter::Release(PointerState& state, Node* hit, bool canceled) {
    PointerEventData& e = state.data;
    // Cleared before any handler runs; Route reads it afterwards to let go of a finger's state.
    state.pressed = false;
    // The up event goes to the element that took the press, wherever the pointer is now, and also
    // after a cancel.
    if (e.pointerPress) ExecuteEvents::Execute<IPointerUpHandler>(e.pointerPress.Get(), e);
    Node* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    if (!canceled && e.eligibleForClick && e.pointerPress && e.pointerPress == clickHandler)
        ExecuteEvents::Execute<IPointerClickHandler>(e.pointerPress.Get(), e);
    e.eligibleForClick = false;
    e.pointerPress.Reset();
    e.rawPointerPress.Reset();
    // Runs after the press fields are cleared, so drag handling here no longer sees a pressed
    // element.
    drags_.Finish(e, hit, canceled);
    // A finger that leaves the glass is over nothing any more.
    UpdateEnterExit(e, e.pointerId == kMousePointerId ? hit : nullptr);
}

void PointerRouter::Scroll(PointerState& state, Node* hit, Vector2 delta) {
    PointerEventData& e = state.data;
    UpdateEnterExit(e, hit);
    e.scrollDelta = delta;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit, e);
    // The event data outlives this call, so later events must not carry the old wheel amount.
    e.scrollDelta = {};
}

// Moving from A/B/C to A/D exits C, then B, and enters D; A hears nothing. A null target exits the
// whole old chain.
void PointerRouter::UpdateEnterExit(PointerEventData& e, Node* entered) {
    Node* previous = e.pointerEnter.Get();
    if (previous == entered) return;
    const std::vector<Node*> newChain = Ancestry(entered);
    const std::vector<Node*> oldChain = Ancestry(previous);
    // Exits and enters stop at the nearest element both chains share.
    for (Node* n : oldChain) {
        if (Contains(newChain, n)) break;
        ExecuteEvents::Execute<IPointerExitHandler>(n, e);
    }
    e.pointerEnter = entered;
    for (Node* n : newChain) {
        if (Contains(oldChain, n)) break;
        ExecuteEvents::Execute<IPointerEnterHandler>(n, e);
    }
}

} // namespace platform
