/*
 * Works out from a date's text alone its day number, the hours in which it may be played and its
 * seed, so every copy of the server reaches the same result.
 */
#include "daily/DailyRules.h"

#include <chrono>
#include <cstdio>

namespace pellamo::server {

std::optional<long long> DailyRules::DayNumber(const std::string& date) {
    // The fixed positions below rely on this shape.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (date[i] < '0' || date[i] > '9') return std::nullopt;
    const int y = std::stoi(date.substr(0, 4));
    const unsigned m = static_cast<unsigned>(std::stoi(date.substr(5, 2)));
    const unsigned d = static_cast<unsigned>(std::stoi(date.substr(8, 2)));
    const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
    if (!ymd.ok()) return std::nullopt;
    return std::chrono::sys_days{ymd}.time_since_epoch().count();
}

bool DailyRules::IsPlayableNow(const std::string& date, long long nowMs) {
    const auto day = DayNumber(date);
    if (!day) return false;
    constexpr long long kDayMs = 86400000LL, kHourMs = 3600000LL;
    // The day begins first at UTC+14 and ends last at UTC-12.
    const long long beginsMs = *day * kDayMs - 14 * kHourMs;
    // The window lasts 14 + 24 + 12 = 50 hours. For 1970-01-01 it runs from -50400000 up to, but
    // not including, 129600000.
    const long long endsMs = (*day + 1) * kDayMs + 12 * kHourMs;
    return nowMs >= beginsMs && nowMs < endsMs;
}

int DailyRules::SeedFor(const std::string& date) {
    unsigned h = 2166136261u;
    for (unsigned char c : date) h = (h ^ c) * 16777619u;
    // Dropping the top bit keeps the seed non-negative and within int.
    return static_cast<int>(h & 0x7fffffff);
}

} // namespace pellamo::server
