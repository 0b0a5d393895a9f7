#pragma once
// MySysInfo: device tests the game makes about itself.

namespace pellamo {

class MySysInfo {
public:
    /// True on Android 8.1 devices with less than 1000 MB of memory (they never get adverts);
    /// computed once per process.
    static bool IsAndroid_8_1_1Gb();
};

} // namespace pellamo
