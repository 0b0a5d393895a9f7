#pragma once
// MyRS: the short form the game reads remote settings with; each call is the RemoteConfig read
// with its errors shown.

#include <string>

namespace pellamo {

class MyRS {
public:
    /// RemoteConfig::GetInt(key, defaultValue, true).
    static int GetInt(const std::string& key, int defaultValue);
    /// RemoteConfig::GetBool(key, defaultValue, true).
    static bool GetBool(const std::string& key, bool defaultValue);
    /// RemoteConfig::GetStr(key, defaultValue, true).
    static std::string GetStr(const std::string& key, const std::string& defaultValue);
    /// RemoteConfig::UpdateValue(key, value, true).
    static bool UpdateValue(const std::string& key, int& value);
};

} // namespace pellamo
