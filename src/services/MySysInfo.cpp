/*
 * Answers a device question from the system name and memory size, and keeps the answer.
 */
#include "services/MySysInfo.h"

#include <optional>

#include "platform/core/ProcessLocal.h"
#include "platform/sdk/DeviceInfo.h"

namespace pellamo {

bool MySysInfo::IsAndroid_8_1_1Gb() {
    static platform::ProcessLocal<std::optional<bool>> store;
    auto& cached = *store;
    // An empty optional means not computed yet, so a computed false is kept as well.
    if (!cached) {
        const auto& device = platform::DeviceInfo::Get();
        cached = device.operatingSystem.find("Android OS 8.1") != std::string::npos && device.systemMemoryMb < 1000;
    }
    return *cached;
}

} // namespace pellamo
