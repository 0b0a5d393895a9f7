#pragma once
// Prefs: the process-wide persisted key/value store (32-bit integers, floats, strings), kept as one
// JSON object in "prefs.json" in the persistent data folder. Loaded on first use; changes stay in
// memory until Save. Main thread only.

#include <string>

namespace platform {

class Prefs {
public:
    /// File name of the store inside the persistent data folder.
    static constexpr const char* kFileName = "prefs.json";

    /// The integer stored under `key`, or `defaultValue` when missing or not an integer.
    static int GetInt(const std::string& key, int defaultValue = 0);
    /// Stores an integer under `key` (replacing a value of any type); persisted by the next Save.
    static void SetInt(const std::string& key, int value);
    /// The float stored under `key`, or `defaultValue` when missing or not a float.
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    /// Stores a float under `key`; a NaN or infinite value is refused (logged) and changes nothing.
    static void SetFloat(const std::string& key, float value);
    /// The string stored under `key`, or `defaultValue` when missing or not a string.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    /// Stores a string under `key`; persisted by the next Save.
    static void SetString(const std::string& key, const std::string& value);
    /// True when any value is stored under `key`.
    static bool HasKey(const std::string& key);
    /// Removes `key` and its value (no-op when absent).
    static void DeleteKey(const std::string& key);
    /// Removes every key.
    static void DeleteAll();
    /// Writes pending changes atomically to the data folder; true when the file on disk now holds
    /// the store (also when nothing changed). A failure is logged and retried by the next Save.
    static bool Save();
};

} // namespace platform
