/*
 * Compares each counted click's time with the previous one and notifies the zoom controller when
 * the gap is short enough.
 */
#include "handling/DoubleTapDetector.h"

#include "handling/ScrollViewZoom.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"

namespace pellamo {

bool DoubleTapDetector::RegisterClick(platform::Vector2 screenPoint, double now) {
    const platform::Node& area = tapArea ? *tapArea : node();
    // Leaves before the time is stored, so a click outside neither starts a pair nor breaks one.
    if (!area.rect().Contains(area.InverseTransformPoint(screenPoint).xy())) return false;
    // A gap equal to the threshold is not a double tap. The far-past initial time keeps the first
    // click from pairing.
    const bool isDouble = now - lastTapTime_ < doubleTapThreshold;
    lastTapTime_ = now;
    if (!isDouble) return false;
    platform::Log::Info("Double Tap/Click Detected!");
    if (scrollViewZoom) scrollViewZoom->OnDoubleClickDetected(screenPoint);
    return true;
}

void DoubleTapDetector::OnPointerClick(platform::PointerEventData& e) {
    RegisterClick(e.position, platform::Time::time());
}

} // namespace pellamo
