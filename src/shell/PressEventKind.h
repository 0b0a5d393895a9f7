#pragma once
// PressEventKind: which pointer event presses a control.

namespace pellamo {

enum class PressEventKind {
    eventOnPointerClick = 0, ///< a completed click (press and release on the control)
    eventOnPointerDown = 1,  ///< the press itself
};

} // namespace pellamo
