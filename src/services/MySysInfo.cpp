/*
 * Answers from a process-wide cache filled by the first call; the registered reset empties it, so
 * the next call examines the device again. Both conditions must hold: 999 MB passes, 1000 does
 * not.
 */
#include "services/MySysInfo.h"

#include <optional>

#include "platform/core/ProcessState.h"
#include "platform/sdk/DeviceInfo.h"

namespace pellamo {

bool MySysInfo::IsAndroid_8_1_1Gb() {
    static std::optional<bool> cached;
    static const bool registered = [] {
        platform::RegisterProcessStateReset([] { cached.reset(); });
        return true;
    }();
    (void)registered;
    if (!cached) {
        const auto& device = platform::DeviceInfo::Get();
        cached = device.operatingSystem.find("Android OS 8.1") != std::string::npos && device.systemMemoryMb < 1000;
    }
    return *cached;
}

} // namespace pellamo
