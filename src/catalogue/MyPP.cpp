/*
 * Reads a setting from preferences only while the caller's cache is empty, and writes cache and
 * store together. The caches belong to the callers, so a value changed in the store by other means
 * goes unnoticed until its cache is emptied.
 */
#include "catalogue/MyPP.h"

#include "platform/io/Prefs.h"

namespace pellamo {

bool MyPP::GetBoolValue(const std::string& paramName, std::optional<bool>& cache, bool defaultValue) {
    if (!cache) cache = platform::Prefs::GetInt(paramName, defaultValue ? 1 : 0) != 0;
    return *cache;
}

void MyPP::SetBoolValue(const std::string& paramName, std::optional<bool>& cache, bool value) {
    cache = value;
    platform::Prefs::SetInt(paramName, value ? 1 : 0);
    platform::Prefs::Save();
}

int MyPP::GetIntValue(const std::string& paramName, std::optional<int>& cache, int defaultValue) {
    if (!cache) cache = platform::Prefs::GetInt(paramName, defaultValue);
    return *cache;
}

void MyPP::SetIntValue(const std::string& paramName, std::optional<int>& cache, int value) {
    cache = value;
    platform::Prefs::SetInt(paramName, value);
    platform::Prefs::Save();
}

} // namespace pellamo
