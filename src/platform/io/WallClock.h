#pragma once
// WallClock: the local calendar date and time, for rules that count days. Tests pin it with
// SetForTests; everything else reads the system clock.

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

/// A local calendar date and time (month 1..12, day 1..31, hour 0..23).
struct LocalDateTime {
    int year = 2016;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class WallClock {
public:
    /// The current local date and time, or the pinned one while a test has set it.
    static LocalDateTime Now();
    /// Pins Now() to `now` until ClearForTests or ResetProcessState.
    static void SetForTests(const LocalDateTime& now);
    /// Returns Now() to the system clock.
    static void ClearForTests();
    /// Days from 1970-01-01 to the calendar date of `t` (proleptic Gregorian; negative before).
    static std::int64_t DaysFromEpoch(const LocalDateTime& t);
    /// Reads a calendar date "YYYY-MM-DD" (years 1970..9999) as that day at noon; none for
    /// anything else, a day the calendar lacks included.
    static std::optional<LocalDateTime> ParseDate(std::string_view text);
};

} // namespace platform
