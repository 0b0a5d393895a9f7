#pragma once
// MyPP: typed access to the preference store with a per-setting in-memory cache. After the first
// read a setting is served from its cache; every write updates the cache and flushes the store.

#include <optional>
#include <string>

namespace pellamo {

class MyPP {
public:
    /// The cached boolean, else the stored integer `paramName` (default 1 or 0) read as
    /// "non-zero" and kept in `cache`.
    static bool GetBoolValue(const std::string& paramName, std::optional<bool>& cache, bool defaultValue);
    /// Sets `cache`, stores 1 or 0 under `paramName` and flushes the store.
    static void SetBoolValue(const std::string& paramName, std::optional<bool>& cache, bool value);
    /// The cached integer, else the stored integer `paramName` (or `defaultValue`) kept in `cache`.
    static int GetIntValue(const std::string& paramName, std::optional<int>& cache, int defaultValue);
    /// Sets `cache`, stores `value` under `paramName` and flushes the store.
    static void SetIntValue(const std::string& paramName, std::optional<int>& cache, int value);
};

} // namespace pellamo
