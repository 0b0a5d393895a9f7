#pragma once
// AdNotifications: where the shell and the board post the ad schedule's notifications. Each
// value goes on to AdMan::Notify and is also recorded (tests read them back).

#include <vector>

namespace pellamo {

class AdNotifications {
public:
    /// Notification numbers the shell posts (the ad schedule's fixed values).
    static constexpr int MainMenu = 0;
    static constexpr int LevelMenu = 1;

    /// Records notification `value` and hands it to the ad schedule.
    static void Notify(int value);
    /// Every value posted since the last process-state reset, in order.
    static const std::vector<int>& Posted();
};

} // namespace pellamo
