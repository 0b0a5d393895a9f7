// The daily's fixed rules: which dates may be played now, its size, its cut, the share text.
#pragma once

#include <optional>
#include <string>

namespace pellamo::server {

class DailyRules {
public:
    /// Every player's daily has this many pieces a side.
    static constexpr int kSide = 8;
    /// Longest leaderboard answered.
    static constexpr int kTop = 100;

    /// Days since 1970-01-01 of a "YYYY-MM-DD" that names a real calendar day; none otherwise.
    static std::optional<long long> DayNumber(const std::string& date);
    /// True while `date` is a day somewhere on Earth at `nowMs` (UTC-12 to UTC+14).
    static bool IsPlayableNow(const std::string& date, long long nowMs);
    /// The cut of a date's board, the same for everyone.
    static int SeedFor(const std::string& date);
};

} // namespace pellamo::server
