#include "platform/io/WallClock.h"

#include <chrono>
#include <ctime>
#include <optional>

#include "platform/core/ProcessState.h"

namespace platform {
namespace {

std::optional<LocalDateTime>& Pinned() {
    static std::optional<LocalDateTime> pinned;
    static const bool registered = [] {
        RegisterProcessStateReset([] { Pinned().reset(); });
        return true;
    }();
    (void)registered;
    return pinned;
}

} // namespace

LocalDateTime WallClock::Now() {
    if (Pinned()) return *Pinned();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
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
    const year_month_day date{year{t.year}, month{static_cast<unsigned>(t.month)}, day{static_cast<unsigned>(t.day)}};
    return sys_days{date}.time_since_epoch().count();
}

} // namespace platform
