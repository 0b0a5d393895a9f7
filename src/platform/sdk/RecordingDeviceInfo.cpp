/*
 * Holds a DeviceInfo override for its own lifetime, installing it through Apply.
 */
#include "platform/sdk/RecordingDeviceInfo.h"

namespace platform {

RecordingDeviceInfo::RecordingDeviceInfo(DeviceDescription description) : description_(std::move(description)) {
    Apply();
}

RecordingDeviceInfo::~RecordingDeviceInfo() {
    // Clears the override outright instead of restoring an earlier one, so two instances must not
    // overlap.
    DeviceInfo::Override(std::nullopt);
}

void RecordingDeviceInfo::Apply() {
    DeviceInfo::Override(description_);
}

DeviceDescription RecordingDeviceInfo::Defaults() {
    DeviceDescription d;
    d.systemMemoryMb = 4096;
    d.operatingSystem = "Test OS";
    d.deviceModel = "Test Device";
    d.languageCode = "en";
    d.languageName = "English";
    d.dpi = 160.0f;
    return d;
}

} // namespace platform
