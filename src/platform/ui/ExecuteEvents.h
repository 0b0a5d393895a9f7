#pragma once
// ExecuteEvents: delivers one pointer event to the handlers on an element, or to the nearest
// element up the tree that handles it. The EventSystem uses it for every delivery, and game code
// uses it to pass an event on to another element (a dock hands a piece's drag to its scroll view).
// Only enabled components of active elements receive events.

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

/// How each handler interface receives its event.
template <typename H> struct EventCall;
template <> struct EventCall<IPointerEnterHandler> {
    static void Call(IPointerEnterHandler& h, PointerEventData& e) { h.OnPointerEnter(e); }
};
template <> struct EventCall<IPointerExitHandler> {
    static void Call(IPointerExitHandler& h, PointerEventData& e) { h.OnPointerExit(e); }
};
template <> struct EventCall<IPointerDownHandler> {
    static void Call(IPointerDownHandler& h, PointerEventData& e) { h.OnPointerDown(e); }
};
template <> struct EventCall<IPointerUpHandler> {
    static void Call(IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); }
};
template <> struct EventCall<IPointerClickHandler> {
    static void Call(IPointerClickHandler& h, PointerEventData& e) { h.OnPointerClick(e); }
};
template <> struct EventCall<IInitializePotentialDragHandler> {
    static void Call(IInitializePotentialDragHandler& h, PointerEventData& e) { h.OnInitializePotentialDrag(e); }
};
template <> struct EventCall<IBeginDragHandler> {
    static void Call(IBeginDragHandler& h, PointerEventData& e) { h.OnBeginDrag(e); }
};
template <> struct EventCall<IDragHandler> {
    static void Call(IDragHandler& h, PointerEventData& e) { h.OnDrag(e); }
};
template <> struct EventCall<IEndDragHandler> {
    static void Call(IEndDragHandler& h, PointerEventData& e) { h.OnEndDrag(e); }
};
template <> struct EventCall<IDropHandler> {
    static void Call(IDropHandler& h, PointerEventData& e) { h.OnDrop(e); }
};
template <> struct EventCall<IScrollHandler> {
    static void Call(IScrollHandler& h, PointerEventData& e) { h.OnScroll(e); }
};

class ExecuteEvents {
public:
    /// True when an enabled component of the active `node` implements H.
    template <typename H> static bool CanHandle(const Node& node) {
        if (!node.activeInHierarchy()) return false;
        for (const auto& c : node.components())
            if (c->As<H>() && c->isActiveAndEnabled()) return true;
        return false;
    }

    /// Calls H on every enabled component of `node` that implements it, in creation order;
    /// answers whether any was called. Handlers may change the tree meanwhile.
    template <typename H> static bool Execute(Node* node, PointerEventData& e) {
        if (!node || !node->activeInHierarchy()) return false;
        std::vector<Ref<Component>> targets;
        for (const auto& c : node->components())
            if (c->As<H>()) targets.emplace_back(c.get());
        bool any = false;
        for (const auto& target : targets) {
            Component* c = target.Get();
            if (!c || !c->isActiveAndEnabled()) continue;
            EventCall<H>::Call(*c->As<H>(), e);
            any = true;
        }
        return any;
    }

    /// The nearest element at or above `node` that handles H, or null.
    template <typename H> static Node* GetEventHandler(Node* node) {
        for (Node* n = node; n; n = n->parent())
            if (CanHandle<H>(*n)) return n;
        return nullptr;
    }

    /// Delivers H to the nearest element at or above `node` that handles it; answers that
    /// element, or null when none does.
    template <typename H> static Node* ExecuteHierarchy(Node* node, PointerEventData& e) {
        Node* handler = GetEventHandler<H>(node);
        if (handler) Execute<H>(handler, e);
        return handler;
    }

    /// Delivers an event by its handler method's name ("OnPointerDown", "OnBeginDrag", "OnDrag",
    /// "OnEndDrag", "OnDrop", ...) to `node` itself, or with `bubble` to the nearest handler
    /// above it. An unknown name logs "ExecuteEvents: unknown event name" and answers false.
    static bool ExecuteNamed(Node* node, std::string_view eventName, PointerEventData& e, bool bubble = false);
};

} // namespace platform
