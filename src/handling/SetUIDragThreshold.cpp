/*
 * Computes a drag threshold from the screen's dpi and hands it to the event system once, in Start.
 */
#include "handling/SetUIDragThreshold.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/ui/EventSystem.h"

namespace pellamo {

int SetUIDragThreshold::ThresholdFor(float dpi, int current) {
    const double scaled = std::floor(static_cast<double>(dpi) * current / 160.0);
    // At 320 dpi a base of 10 becomes 20; at 96 dpi the scaled 6 loses to 10. Capping before the
    // cast keeps huge values within int range.
    return std::max(current, std::isfinite(scaled) ? static_cast<int>(std::min(scaled, 1.0e6)) : current);
}

void SetUIDragThreshold::Start() {
    platform::EventSystem& events = platform::EventSystem::Get();
    const float dpi = platform::Screen::dpi();
    const int threshold = ThresholdFor(dpi, kBaseThreshold);
    events.SetPixelDragThreshold(threshold);
    std::ostringstream line;
    line << "* DPI: " << dpi << ", Set Drag Threshold: " << threshold;
    platform::Log::Info(line.str());
}

} // namespace pellamo
