/*
 * Turns the numeric version code into display text by splitting off its last two decimal digits as
 * minor and patch.
 */
#include "catalogue/AppVersion.h"

namespace pellamo {

std::string AppVersion::Version() {
    return VersionCodeToVString(versionCode);
}

std::string AppVersion::VersionCodeToVString(int code) {
    // Only major can exceed 9: 1203 gives 12.0.3, and 470 gives 4.7.
    const int major = code / 100;
    const int minor = (code % 100) / 10;
    const int patch = code % 10;
    std::string text = std::to_string(major) + "." + std::to_string(minor);
    if (patch != 0) text += "." + std::to_string(patch);
    return text;
}

std::string AppVersion::VersionPlatform() {
    return Version() + " " + GetAppPlatform();
}

std::string AppVersion::GetAppPlatform() {
    return "GP";
}

} // namespace pellamo
