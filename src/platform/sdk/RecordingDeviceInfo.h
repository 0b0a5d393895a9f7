#pragma once
// RecordingDeviceInfo: the test twin of the device description. While it lives, DeviceInfo
// answers the fixed values it holds; tests change them through `description()` and Apply().

#include "platform/sdk/DeviceInfo.h"

namespace platform {

class RecordingDeviceInfo {
public:
    /// Installs `description` (defaults: 4096 MB, "Test OS", "Test Device", English, 160 dpi).
    explicit RecordingDeviceInfo(DeviceDescription description = Defaults());
    /// Returns DeviceInfo to the device's own values.
    ~RecordingDeviceInfo();
    RecordingDeviceInfo(const RecordingDeviceInfo&) = delete;
    RecordingDeviceInfo& operator=(const RecordingDeviceInfo&) = delete;

    /// The values to answer; call Apply() after changing them.
    DeviceDescription& description() { return description_; }
    /// Installs the current values.
    void Apply();
    /// The default fixed description.
    static DeviceDescription Defaults();

private:
    DeviceDescription description_;
};

} // namespace platform
