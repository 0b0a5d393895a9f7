#pragma once
// SecondaryAnalytics: the second analytics facade some components call (settings toggles, the
// like/dislike dialog, the screen-name logger). This game sends nothing through it.

#include <cstdint>
#include <string>

namespace pellamo {

class SecondaryAnalytics {
public:
    /// Does nothing.
    static void LogEvent(const std::string&, const std::string&, bool silent = false) { (void)silent; }
    /// Does nothing.
    static void LogEvent(const std::string&, const std::string&, const std::string&, bool silent = false) {
        (void)silent;
    }
    /// Does nothing.
    static void LogEvent(const std::string&, const std::string&, const std::string&, int64_t, bool silent = false) {
        (void)silent;
    }
    /// Does nothing.
    static void LogScreen(const std::string&, const std::string&) {}
};

} // namespace pellamo
