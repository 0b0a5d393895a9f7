#pragma once
// DoubleTapDetector: recognises double taps on its element (the board's table, which receives
// the clicks no piece took) and hands them to the zoom controller. Two counted clicks less than
// `doubleTapThreshold` seconds of game time apart make a double tap; every counted click starts
// a new pair, so a third quick tap is another double tap.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace pellamo {

class ScrollViewZoom;

class DoubleTapDetector : public platform::Component, public platform::IPointerClickHandler {
public:
    // ----- scene data -----
    platform::Ref<ScrollViewZoom> scrollViewZoom;
    /// Clicks count only inside this rectangle; this element when unset.
    platform::Ref<platform::Node> tapArea;
    /// Longest gap between the two taps, seconds of game time.
    float doubleTapThreshold = 0.3f;

    /// Counts a click at `screenPoint` (world space) made at game time `now`; true on a double tap.
    bool RegisterClick(platform::Vector2 screenPoint, double now);

    void OnPointerClick(platform::PointerEventData& e) override;

private:
    double lastTapTime_ = -1e9;
};

} // namespace pellamo
