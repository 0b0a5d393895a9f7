/*
 * Supplies the local date and time and does calendar arithmetic on it. Now returns the pinned
 * value while one is set and otherwise asks the system clock on each call. DaysFromEpoch and
 * ParseDate work from their arguments alone, so neither the clock nor the pin affects them.
 */
#include "platform/io/WallClock.h"

#include <chrono>
#include <ctime>
#include <optional>

#include "platform/core/ProcessLocal.h"

namespace platform {
namespace {

std::optional<LocalDateTime>& Pinned() {
    static ProcessLocal<std::optional<LocalDateTime>> pinned;
    return *pinned;
}

} // namespace

LocalDateTime WallClock::Now() {
    if (Pinned()) return *Pinned();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, so 124 and 0 mean January 2024.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void WallClock::SetForTests(const LocalDateTime& now) {
    Pinned() = now;
}

void WallClock::ClearForTests() {
    Pinned().reset();
}

std::int64_t WallClock::DaysFromEpoch(const LocalDateTime& t) {
    using namespace std::chrono;
    // Only the date fields are used, so time of day and daylight saving cannot shift the count:
    // 1970-01-02 gives 1 and 1969-12-31 gives -1.
    const year_month_day date{year{t.year}, month{static_cast<unsigned>(t.month)}, day{static_cast<unsigned>(t.day)}};
    return sys_days{date}.time_since_epoch().count();
}

std::optional<LocalDateTime> WallClock::ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](std::size_t at, std::size_t length) {
        int v = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            // The -1 for a non-digit falls below every minimum tested after the three reads, so
            // one check rejects bad characters and zero fields together.
            if (text[i] < '0' || text[i] > '9') return -1;
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    const int y = number(0, 4), m = number(5, 2), d = number(8, 2);
    if (y < 1970 || m < 1 || d < 1) return std::nullopt;
    using namespace std::chrono;
    // Applies month lengths and leap years: 2024-02-29 is accepted and 2023-02-29 is not.
    if (!year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}}.ok())
        return std::nullopt;
    return LocalDateTime{y, m, d, 12, 0, 0};
}

} // namespace platform
