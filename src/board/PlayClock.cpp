#include "board/PlayClock.h"

#include <algorithm>

namespace pellamo {

double PlayClock::Count(double now, double delta) const {
    if (paused_ || !(delta > 0.0) || delta >= kLongestFrame) return 0.0;
    // Only the part of the frame before the idle minute ran out is play.
    const double idleFrom = lastTouch_ + kIdleSeconds;
    return std::clamp(idleFrom - (now - delta), 0.0, delta);
}

} // namespace pellamo
