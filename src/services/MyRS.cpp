/*
 * Forwards each settings read to RemoteConfig with the last argument fixed to true, so a key
 * absent from the loaded values is logged as well as answered with the caller's default.
 */
#include "services/MyRS.h"

#include "services/RemoteConfig.h"

namespace pellamo {

int MyRS::GetInt(const std::string& key, int defaultValue) {
    return RemoteConfig::GetInt(key, defaultValue, true);
}
bool MyRS::GetBool(const std::string& key, bool defaultValue) {
    return RemoteConfig::GetBool(key, defaultValue, true);
}
std::string MyRS::GetStr(const std::string& key, const std::string& defaultValue) {
    return RemoteConfig::GetStr(key, defaultValue, true);
}
bool MyRS::UpdateValue(const std::string& key, int& value) {
    return RemoteConfig::UpdateValue(key, value, true);
}

} // namespace pellamo
