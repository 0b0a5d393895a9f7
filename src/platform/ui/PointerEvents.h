#pragma once
// Pointer events: the data one pointer carries through press, drag and release, and the handler
// interfaces a component implements to receive them. The EventSystem finds handlers by
// dynamic_cast on the components of the element under the pointer and bubbles each event to the
// nearest element up the tree that handles it. Positions are world space (window pixels, origin
// bottom-left, y up).

#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

namespace platform {

class Node;

/// Mouse is pointer -1; touches keep their platform finger index (0, 1, ...).
inline constexpr int kMousePointerId = -1;

/// Which mouse button (touches are always Left).
enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

/// What one pointer is doing; owned by the EventSystem, passed by reference to handlers.
struct PointerEventData {
    int pointerId = kMousePointerId;
    PointerButton button = PointerButton::Left;
    Vector2 position;                ///< current position
    Vector2 delta;                   ///< movement since the previous event of this pointer
    Vector2 pressPosition;           ///< where the press happened
    Vector2 scrollDelta;             ///< wheel movement (y up = away from the user)
    Ref<Node> pointerEnter;          ///< element under the pointer (the hit, before bubbling)
    Ref<Node> pointerPress;          ///< element that took the press (nearest press handler)
    Ref<Node> rawPointerPress;       ///< element hit at press time, before bubbling
    Ref<Node> pointerDrag;           ///< element that takes the drag (nearest drag handler)
    Ref<Node> pointerCurrentRaycast; ///< element hit by the latest hit test, or none
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true; ///< a handler may clear this in OnInitializePotentialDrag
    int clickCount = 0;
    float clickTime = 0.0f; ///< unscaled time of the last click
    bool used = false;      ///< a handler may mark the event used

    /// Marks the event as used.
    void Use() { used = true; }
};

// Each interface is a single callback; a component inherits the ones it needs.

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IDropHandler {
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

/// Elements that refuse hits at some points (transparent parts of a piece, through the board's
/// hit-test filter) carry a component implementing this; `screenPoint` is world space.
struct ICanDrag {
    virtual ~ICanDrag() = default;
    virtual bool CanDrag(Vector2 screenPoint) = 0;
};

} // namespace platform
