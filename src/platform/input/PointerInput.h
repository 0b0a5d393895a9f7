#pragma once
// PointerInput: one engine pointer event, the single form in which mouse buttons, mouse motion,
// the wheel and touches reach the EventSystem. Positions are world space (origin bottom-left).

#include "platform/core/Geometry.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

/// What happened to a pointer.
enum class PointerPhase { Down, Move, Up, Cancel, Scroll };

/// One queued pointer event; `id` is -1 for the mouse, else the finger index.
struct PointerInput {
    int id = kMousePointerId;
    PointerPhase phase = PointerPhase::Move;
    Vector2 position;
    PointerButton button = PointerButton::Left;
    Vector2 scrollDelta; ///< only for Scroll (y up = away from the user)
};

} // namespace platform
