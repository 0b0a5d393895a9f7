#pragma once
// DeviceInfo: what the game may know about the device: system memory, operating-system text,
// model, language, screen density and the safe area. Values are read from SDL on first use and
// then kept; tests install fixed values through RecordingDeviceInfo.

#include <optional>
#include <string>

#include "platform/core/Geometry.h"

namespace platform {

/// A snapshot of the device's description.
struct DeviceDescription {
    int systemMemoryMb = 0;       ///< SDL_GetSystemRAM, in megabytes
    std::string operatingSystem;  ///< e.g. "Linux 6.1.0-18-amd64"
    std::string deviceModel;      ///< e.g. the machine's product name; "Desktop" when unknown
    std::string languageCode;     ///< ISO 639-1 code of the preferred language, e.g. "ru"; "en" when unknown
    std::string languageName;     ///< English name of that language, e.g. "Russian"; "Unknown" when not listed
    float dpi = 0.0f;             ///< display density; 0 when unknown
    std::optional<Rect> safeArea; ///< pixels, origin bottom-left; unset means the full window
};

class DeviceInfo {
public:
    /// The device's description (read once, or the installed override).
    static const DeviceDescription& Get();
    /// The safe area in pixels (origin bottom-left): the override's, else the full window.
    static Rect SafeArea();
    /// The English name of an ISO 639-1 language code ("uk" → "Ukrainian"); "Unknown" if not listed.
    static std::string LanguageName(const std::string& code);
    /// Replaces the description (tests); std::nullopt returns to the device's own values.
    static void Override(std::optional<DeviceDescription> description);

private:
    static DeviceDescription ReadFromSystem();
};

} // namespace platform
