#pragma once
// BackKey: whether the Back key (Escape on desktop, Back on Android) went down this frame, as the
// shell's Back handlers ask it.

#include <functional>

namespace pellamo {

class BackKey {
public:
    /// True when Back went down during the current frame.
    static bool WentDown();
    /// Replaces where the answer comes from (tests); null returns to the input state.
    static void SetSource(std::function<bool()> source);
};

} // namespace pellamo
