/*
 * Counts run days by comparing today's day number with the last one counted, both kept in
 * per-process state and mirrored in the preference store. Both the component's first frame and
 * GetRunDayCount go through UpdateRunDayCount, which is harmless to repeat within a day.
 */
#include "catalogue/DaysFromInstall.h"

#include <limits>

#include "platform/core/ProcessLocal.h"
#include "platform/io/Prefs.h"
#include "platform/io/WallClock.h"

namespace pellamo {
namespace {

// Days are counted from this local midnight.
constexpr platform::LocalDateTime kDayZero{2016, 1, 1, 0, 0, 0};

struct RunDayState {
    bool loaded = false;
    int runDayCount = -1;
    int lastRunDate = -1;
};

RunDayState& State() {
    static platform::ProcessLocal<RunDayState> state;
    return *state;
}

} // namespace

int DaysFromInstall::GetToday() {
    const platform::LocalDateTime now = platform::WallClock::Now();
    auto days = platform::WallClock::DaysFromEpoch(now) - platform::WallClock::DaysFromEpoch(kDayZero);
    // The fractional day is dropped towards zero, so the last partial day before day zero is 0.
    const bool midnight = now.hour == 0 && now.minute == 0 && now.second == 0;
    // On 2015-12-30 at 18:00 the calendar difference is -2, and the step up makes it -1.
    if (days < 0 && !midnight) ++days;
    return static_cast<int>(days);
}

void DaysFromInstall::UpdateRunDayCount() {
    auto& state = State();
    if (!state.loaded) {
        state.loaded = true;
        state.runDayCount = platform::Prefs::GetInt("RDCNT", 0);
        state.lastRunDate = platform::Prefs::GetInt("LASTD", 0);
    }
    const int today = GetToday();
    if (state.lastRunDate >= today) return;
    // The count stops at the largest int instead of overflowing.
    if (state.runDayCount < std::numeric_limits<int>::max()) ++state.runDayCount;
    state.lastRunDate = today;
    platform::Prefs::SetInt("RDCNT", state.runDayCount);
    platform::Prefs::SetInt("LASTD", state.lastRunDate);
    platform::Prefs::Save();
}

int DaysFromInstall::GetRunDayCount() {
    UpdateRunDayCount();
    const int count = State().runDayCount;
    // The count can still be 0 when the clock stands at or before day zero, since such a day is
    // not later than the default last day of 0.
    return count > 0 ? count : 1;
}

} // namespace pellamo
