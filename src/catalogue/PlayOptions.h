#pragma once
// PlayOptions: the board's optional aids a player switches on in the settings, each stored the
// moment it changes: the play-time clock on the top bar ("ShowTimer", default off) and the faint
// picture under the pieces ("GhostImage", default off). Off by default, so a player who changes
// nothing keeps the board as it always was.

#include <optional>

#include "platform/core/Event.h"

namespace pellamo {

class PlayOptions {
public:
    /// Raised by SetShowTimer when the value changes.
    static inline platform::Event<> OnShowTimerChanged;
    /// Raised by SetGhostImage when the value changes.
    static inline platform::Event<> OnGhostImageChanged;

    /// Whether the board's top bar shows the play time ("ShowTimer").
    static bool ShowTimer();
    /// Stores `v`; raises OnShowTimerChanged when it differs from what was stored.
    static void SetShowTimer(bool v);
    /// Whether the picture shows faintly under the pieces ("GhostImage").
    static bool GhostImage();
    /// Stores `v`; raises OnGhostImageChanged when it differs from what was stored.
    static void SetGhostImage(bool v);
};

} // namespace pellamo
