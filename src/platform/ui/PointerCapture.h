#pragma once
// PointerCapture: the independent state of every pointer (the mouse and each finger). The
// elements a pointer pressed and drags stay bound to it until it is released, whatever it
// moves over, so two fingers never disturb each other.

#include <map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

/// What the EventSystem keeps for one pointer between its events.
struct PointerState {
    PointerEventData data;
    bool pressed = false; ///< between a press and its release
    Ref<Node> lastPress;  ///< the press target of the previous click (for click counting)
};

class PointerCapture {
public:
    /// The state of pointer `id`, created (with the id set) on first use.
    PointerState& Acquire(int id);
    /// The state of pointer `id`, or null when it has none.
    PointerState* Find(int id);
    /// Read-only lookup; null when the pointer has no state.
    const PointerState* Find(int id) const;
    /// Forgets pointer `id` (a lifted finger).
    void Release(int id);
    /// The ids with state, ascending.
    std::vector<int> ids() const;
    /// Forgets every pointer.
    void Clear() { states_.clear(); }

private:
    std::map<int, PointerState> states_; // node-based: references stay valid while others change
};

} // namespace platform
