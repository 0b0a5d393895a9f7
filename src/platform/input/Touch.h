#pragma once
// Touch: the per-frame state of one finger on the screen.

#include "platform/core/Geometry.h"

namespace platform {

/// Where a finger is in its life, as seen at the start of this frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger; positions are world space.
struct Touch {
    int fingerId = 0; ///< the platform's finger index (0, 1, ...)
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;      ///< where it is now
    Vector2 deltaPosition; ///< movement since the previous frame
};

} // namespace platform
