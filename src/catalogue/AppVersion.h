#pragma once
// AppVersion: the build's version number and its text forms.

#include <string>

namespace pellamo {

class AppVersion {
public:
    /// The build's version code (4.7.1).
    static constexpr int versionCode = 471;

    /// The version as text, VersionCodeToVString(versionCode).
    static std::string Version();
    /// major.minor.patch from code = major·100 + minor·10 + patch; "major.minor" when patch is 0.
    static std::string VersionCodeToVString(int code);
    /// Version() + " " + GetAppPlatform().
    static std::string VersionPlatform();
    /// The store this build is made for ("GP").
    static std::string GetAppPlatform();
};

} // namespace pellamo
