#include "catalogue/PuzzleOfTheDay.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "catalogue/PuzzleLevels.h"
#include "platform/core/Log.h"
#include "platform/io/Prefs.h"
#include "platform/io/WallClock.h"

namespace pellamo {
namespace {

// SplitMix64: a small, well-mixed generator whose output is the same on every platform, so the
// order of the days never depends on the standard library.
std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The order in which run `run` of `count` days shows the puzzles: a shuffle seeded by the run.
std::vector<int> RunOrder(std::int64_t run, int count) {
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i;
    std::uint64_t state = static_cast<std::uint64_t>(run) * 0xD1B54A32D192ED03ull + 0x5EED;
    for (int i = count - 1; i > 0; --i)
        std::swap(order[static_cast<size_t>(i)], order[SplitMix(state) % static_cast<std::uint64_t>(i + 1)]);
    return order;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// The index into the sorted ids for `day`. A run's first day swaps with its second when it
// would repeat the last day of the run before (that day is never touched by such a swap, as a
// run of three or more ends past position 1).
int IndexOfDay(std::int64_t day, int count) {
    if (count <= 2) return static_cast<int>(((day % count) + count) % count);
    const std::int64_t run = FloorDiv(day, count);
    const auto position = static_cast<size_t>(day - run * count);
    std::vector<int> order = RunOrder(run, count);
    if (order[0] == RunOrder(run - 1, count).back()) std::swap(order[0], order[1]);
    return order[position];
}

// Every shipped puzzle's id once, in sorted order, so the table's row order does not move the days.
std::vector<std::string> SortedIds() {
    std::vector<std::string> ids;
    for (const auto& category : PuzzleLevels::categories())
        for (const auto& info : PuzzleLevels::GetLevelByCategoryName(category.Name))
            if (!PuzzleLevels::IsOwnPhoto(info)) ids.push_back(info.id); // a player's photo is theirs alone
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// The stored streak length, read as 0..kMaxStreak whatever a damaged store holds.
int StoredStreak() {
    return std::clamp(platform::Prefs::GetInt(PuzzleOfTheDay::kStreakKey, 0), 0, PuzzleOfTheDay::kMaxStreak);
}

} // namespace

int PuzzleOfTheDay::Today() {
    return static_cast<int>(platform::WallClock::DaysFromEpoch(platform::WallClock::Now()));
}

std::optional<PuzzleInfo> PuzzleOfTheDay::GetPuzzleInfo(int day) {
    const std::vector<std::string> ids = SortedIds();
    if (ids.empty()) return std::nullopt;
    return PuzzleLevels::FindPuzzleInfo(ids[static_cast<size_t>(IndexOfDay(day, static_cast<int>(ids.size())))]);
}

std::optional<PuzzleInfo> PuzzleOfTheDay::GetTodayPuzzleInfo() {
    return GetPuzzleInfo(Today());
}

bool PuzzleOfTheDay::IsTodayPuzzle(const std::string& id) {
    const auto today = GetTodayPuzzleInfo();
    return today && !id.empty() && today->id == id;
}

int PuzzleOfTheDay::GetStreak() {
    if (!platform::Prefs::HasKey(kLastDayKey)) return 0;
    const int last = platform::Prefs::GetInt(kLastDayKey, 0);
    const int today = Today();
    // A last day after today was counted under a clock set ahead: it holds no streak.
    return last <= today && last >= today - 1 ? StoredStreak() : 0;
}

int PuzzleOfTheDay::OnPuzzleCompleted(const std::string& id) {
    if (!IsTodayPuzzle(id)) return GetStreak();
    const int today = Today();
    const bool counted = platform::Prefs::HasKey(kLastDayKey);
    const int last = platform::Prefs::GetInt(kLastDayKey, 0);
    if (counted && last == today) return GetStreak(); // a second finish today
    if (counted && last > today)
        platform::Log::Warning("PuzzleOfTheDay: the last counted day is after today; the streak starts again");
    const int before = StoredStreak();
    const int streak = counted && last == today - 1 ? std::min(before + 1, kMaxStreak) : 1;
    platform::Prefs::SetInt(kStreakKey, streak);
    platform::Prefs::SetInt(kLastDayKey, today);
    platform::Prefs::Save();
    platform::Log::Info("PuzzleOfTheDay: " + id + " finished, streak " + std::to_string(streak));
    return streak;
}

} // namespace pellamo
