/*
 * Maps an event name to its handler interface and passes the call to the typed delivery templates,
 * so callers that hold just a string share the same rules.
 */
#include "platform/ui/ExecuteEvents.h"

#include "platform/core/Log.h"

namespace platform {
namespace {

// Brings two kinds of answer down to one bool: the bubbling call returns the handling node, the
// direct one whether a handler ran.
template <typename H> bool Deliver(Node* node, PointerEventData& e, bool bubble) {
    return bubble ? ExecuteEvents::ExecuteHierarchy<H>(node, e) != nullptr : ExecuteEvents::Execute<H>(node, e);
}

} // namespace

// Names must match exactly, including case. If only the parent handles drags, "OnDrag" reaches it
// with bubble set and answers false without it.
bool ExecuteEvents::ExecuteNamed(Node* node, std::string_view eventName, PointerEventData& e, bool bubble) {
    if (eventName == "OnPointerEnter") return Deliver<IPointerEnterHandler>(node, e, bubble);
    if (eventName == "OnPointerExit") return Deliver<IPointerExitHandler>(node, e, bubble);
    if (eventName == "OnPointerDown") return Deliver<IPointerDownHandler>(node, e, bubble);
    if (eventName == "OnPointerUp") return Deliver<IPointerUpHandler>(node, e, bubble);
    if (eventName == "OnPointerClick") return Deliver<IPointerClickHandler>(node, e, bubble);
    if (eventName == "OnInitializePotentialDrag") return Deliver<IInitializePotentialDragHandler>(node, e, bubble);
    if (eventName == "OnBeginDrag") return Deliver<IBeginDragHandler>(node, e, bubble);
    if (eventName == "OnDrag") return Deliver<IDragHandler>(node, e, bubble);
    if (eventName == "OnEndDrag") return Deliver<IEndDragHandler>(node, e, bubble);
    if (eventName == "OnDrop") return Deliver<IDropHandler>(node, e, bubble);
    if (eventName == "OnScroll") return Deliver<IScrollHandler>(node, e, bubble);
    Log::Warning("ExecuteEvents: unknown event name");
    // The same answer as for a known event that nobody handled; the warning tells them apart.
    return false;
}

} // namespace platform
