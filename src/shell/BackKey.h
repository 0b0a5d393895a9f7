#pragma once
// BackKey: whether the Back key (Escape on desktop, Back on Android) went down this frame, as the
// shell's Back handlers ask it. An overlay above every screen (a full-screen advert) may take the
// press first, in Update, before the screens' handlers ask in LateUpdate.

#include <functional>

namespace pellamo {

class BackKey {
public:
    /// True when Back went down during the current frame.
    static bool WentDown();
    /// Takes this frame's press: WentDown answers false for the rest of the frame.
    static void Consume();
    /// Replaces where the answer comes from (tests); null returns to the input state.
    static void SetSource(std::function<bool()> source);
};

} // namespace pellamo
