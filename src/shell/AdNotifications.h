#pragma once
// AdNotifications: a stand-in sink for the ad schedule's notifications until the ad scheduler
// exists. It records every posted value (tests read them back) and logs it.
// FIXME: forward to AdMan.Notify once the ad scheduler lands.

#include <vector>

namespace pellamo {

class AdNotifications {
public:
    /// Notification numbers the shell posts (the ad schedule's fixed values).
    static constexpr int MainMenu = 0;
    static constexpr int LevelMenu = 1;

    /// Posts notification `value` (logged as "AdMan.Notify(<value>)") and records it.
    static void Notify(int value);
    /// Every value posted since the last process-state reset, in order.
    static const std::vector<int>& Posted();
};

} // namespace pellamo
