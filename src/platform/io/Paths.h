#pragma once
// Paths: where the game may write. Everything the game writes goes under the persistent data
// folder (kept across runs) or the temporary cache folder inside it.

#include <string>
#include <string_view>

namespace platform {

class Paths {
public:
    /// Sets the persistent data folder from SDL_GetPrefPath(org, app), unless one was already set
    /// (by `--data-dir`); returns false and logs when SDL cannot give one.
    static bool Init(const std::string& org, const std::string& app);
    /// Uses `dir` as the persistent data folder (the `--data-dir` flag and tests); creates it when
    /// missing and returns false (logged) when it cannot.
    static bool SetPersistentDataPath(const std::string& dir);
    /// The persistent data folder, or "" when neither Init nor SetPersistentDataPath succeeded.
    static std::string PersistentDataPath();
    /// The "cache" folder inside the data folder, created on demand; "" when there is no data
    /// folder or it cannot be created (logged).
    static std::string TemporaryCachePath();
    /// Joins two path parts with exactly one "/" between them; an empty part yields the other.
    static std::string Combine(std::string_view a, std::string_view b);
};

} // namespace platform
