// The puzzle of the day: a fixed choice per local date, the same after a restart and whatever
// the table's row order, a different one the next day, every puzzle once per run of days; and
// the streak over consecutive, repeated and skipped days, a clock set ahead, and a huge store.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "catalogue/PuzzleLevels.h"
#include "catalogue/PuzzleOfTheDay.h"
#include "platform/core/Log.h"
#include "platform/io/Prefs.h"
#include "platform/io/WallClock.h"

namespace pellamo::testing {
namespace {

using platform::Prefs;
using platform::WallClock;

class PuzzleOfTheDayTest : public CatalogueFixture {
protected:
    // A new process on the same device: caches and the pinned clock are forgotten, files stay.
    void Restart() {
        platform::ResetProcessState();
        platform::Resources::SetRoot(PELLAMO_ASSETS_DIR);
        ASSERT_TRUE(platform::Paths::SetPersistentDataPath(dataDir.string()));
    }
    static int Day(int y, int m, int d) { return static_cast<int>(WallClock::DaysFromEpoch({y, m, d, 12, 0, 0})); }
    static void SetToday(int y, int m, int d) { WallClock::SetForTests({y, m, d, 9, 30, 0}); }
    static std::string IdOf(int day) {
        const auto info = PuzzleOfTheDay::GetPuzzleInfo(day);
        return info ? info->id : std::string();
    }
    static std::string TodayId() { return PuzzleOfTheDay::GetTodayPuzzleInfo()->id; }
};

TEST_F(PuzzleOfTheDayTest, ADateAlwaysGetsTheSamePuzzleAndTheNextDayAnother) {
    const int start = Day(2026, 1, 1);
    std::vector<std::string> first;
    for (int day = start; day < start + 120; ++day) first.push_back(IdOf(day));
    Restart();
    for (int day = start; day < start + 120; ++day) {
        SCOPED_TRACE(day);
        const std::string id = first[static_cast<size_t>(day - start)];
        EXPECT_EQ(IdOf(day), id) << "the same date chose another puzzle after a restart";
        ASSERT_TRUE(PuzzleLevels::FindPuzzleInfo(id)) << "not a catalogue puzzle: " << id;
        EXPECT_NE(IdOf(day - 1), id) << "two days in a row show the same puzzle";
    }
    // The wall clock's date picks the same: any time of that day.
    WallClock::SetForTests({2026, 1, 5, 0, 0, 1});
    EXPECT_EQ(TodayId(), first[4]);
    WallClock::SetForTests({2026, 1, 5, 23, 59, 59});
    EXPECT_EQ(TodayId(), first[4]);
}

TEST_F(PuzzleOfTheDayTest, EveryPuzzleComesOncePerRunOfDaysAndTheRowOrderDoesNotMatter) {
    PuzzleLevels::LoadLevelsFromSheet(
        Table({{"x", "Sea", "c"}, {"x", "Sea", "a"}, {"x", "Art", "e"}, {"x", "Art", "b"}, {"x", "Sea", "d"}}));
    std::map<int, std::string> chosen;
    for (int day = 20000; day < 20000 + 5 * 20; ++day) chosen[day] = IdOf(day);
    for (int run = 20000; run < 20000 + 5 * 20; run += 5) {
        std::set<std::string> seen;
        for (int day = run; day < run + 5; ++day) seen.insert(chosen[day]);
        EXPECT_EQ(seen.size(), 5u) << "run from day " << run;
    }
    PuzzleLevels::LoadLevelsFromSheet(
        Table({{"x", "Art", "b"}, {"x", "Sea", "d"}, {"x", "Sea", "a"}, {"x", "Art", "e"}, {"x", "Sea", "c"}}));
    for (const auto& [day, id] : chosen) EXPECT_EQ(IdOf(day), id) << day;
    // Tiny and empty catalogues still answer sensibly.
    PuzzleLevels::LoadLevelsFromSheet(Table({{"x", "Sea", "a"}, {"x", "Sea", "b"}}));
    EXPECT_NE(IdOf(30), IdOf(31));
    PuzzleLevels::LoadLevelsFromSheet(Table({{"x", "Sea", "only"}}));
    EXPECT_EQ(IdOf(30), "only");
    PuzzleLevels::LoadLevelsFromSheet(Table({}));
    EXPECT_FALSE(PuzzleOfTheDay::GetPuzzleInfo(30));
    EXPECT_FALSE(PuzzleOfTheDay::IsTodayPuzzle(""));
}

// The shipped catalogue: its cycle is as long as it has pictures (86 days), shows each of them
// once, new categories included, and never the same picture two days running, across the seam
// between two cycles too.
TEST_F(PuzzleOfTheDayTest, TheShippedCycleShowsEachOfItsPicturesOnceIn86Days) {
    std::set<std::string> shipped;
    for (const auto& category : PuzzleLevels::categories())
        for (const auto& info : PuzzleLevels::GetLevelByCategoryName(category.Name)) shipped.insert(info.id);
    ASSERT_EQ(shipped.size(), 86u);
    const int first = (Day(2027, 1, 2) / 86) * 86; // the cycle that holds that date
    for (int cycle = first; cycle < first + 3 * 86; cycle += 86) {
        std::set<std::string> seen, categories;
        for (int day = cycle; day < cycle + 86; ++day) {
            const auto info = PuzzleOfTheDay::GetPuzzleInfo(day);
            ASSERT_TRUE(info.has_value());
            EXPECT_TRUE(seen.insert(info->id).second) << info->id << " again on day " << day;
            EXPECT_NE(IdOf(day - 1), info->id) << "day " << day;
            categories.insert(info->categoryName);
        }
        EXPECT_EQ(seen, shipped) << "cycle from day " << cycle;
        EXPECT_EQ(categories.size(), 9u);
    }
}

// One step of a player's days: the date, what was finished that day ("" for nothing, "daily"
// for the day's puzzle, else another puzzle), and the streak the tile shows afterwards.
struct StreakStep {
    int y, m, d;
    const char* finished;
    int shown;
};

TEST_F(PuzzleOfTheDayTest, TheStreakCountsDaysInARowAndNeitherSkipsNorAClockSetAheadInflateOrFreezeIt) {
    const StreakStep steps[] = {
        {2026, 3, 1, "", 0},          // nothing finished yet
        {2026, 3, 1, "other", 0},     // another puzzle does not count
        {2026, 3, 1, "daily", 1},     // the first day
        {2026, 3, 1, "daily", 1},     // again the same day: counted once
        {2026, 3, 2, "", 1},          // the next morning the streak still stands
        {2026, 3, 2, "daily", 2},     //
        {2026, 3, 3, "daily", 3},     //
        {2026, 3, 4, "daily", 4},     //
        {2026, 3, 10, "daily", 1},    // the clock set six days ahead: that day is stored
        {2026, 3, 4, "", 0},          // back on the true date a last day in the future holds no streak
        {2026, 3, 4, "daily", 1},     // and the next finish starts it again, not frozen until 3-10
        {2026, 3, 5, "daily", 2},     //
        {2026, 3, 6, "", 2},          //
        {2026, 3, 8, "", 0},          // a whole day skipped: the streak is gone
        {2026, 3, 8, "daily", 1},     // and starts again
        {2026, 3, 9, "yesterday", 1}, // yesterday's puzzle finished today is not today's
        {2026, 3, 31, "daily", 1},    //
        {2026, 4, 1, "daily", 2},     // across a month end
    };
    for (const StreakStep& step : steps) {
        SCOPED_TRACE(std::to_string(step.m) + "-" + std::to_string(step.d) + " " + step.finished);
        Restart(); // every step is a new start of the game, so the streak lives in the store
        SetToday(step.y, step.m, step.d);
        const std::string finished = step.finished;
        if (finished == "daily") PuzzleOfTheDay::OnPuzzleCompleted(TodayId());
        if (finished == "yesterday") PuzzleOfTheDay::OnPuzzleCompleted(IdOf(Day(step.y, step.m, step.d) - 1));
        if (finished == "other") {
            const auto& sea = PuzzleLevels::GetLevelByCategoryName("Sea");
            PuzzleOfTheDay::OnPuzzleCompleted(sea[0].id == TodayId() ? sea[1].id : sea[0].id);
        }
        EXPECT_EQ(PuzzleOfTheDay::GetStreak(), step.shown);
    }
    EXPECT_EQ(Prefs::GetInt(PuzzleOfTheDay::kStreakKey), 2);
    EXPECT_EQ(Prefs::GetInt(PuzzleOfTheDay::kLastDayKey), Day(2026, 4, 1));
}

TEST_F(PuzzleOfTheDayTest, ADamagedStoreReadsAsNoStreak) {
    SetToday(2026, 5, 10);
    Prefs::SetInt(PuzzleOfTheDay::kStreakKey, -7);
    Prefs::SetInt(PuzzleOfTheDay::kLastDayKey, Day(2026, 5, 9));
    EXPECT_EQ(PuzzleOfTheDay::GetStreak(), 0);
    EXPECT_EQ(PuzzleOfTheDay::OnPuzzleCompleted(TodayId()), 1);
    Prefs::DeleteKey(PuzzleOfTheDay::kLastDayKey);
    Prefs::SetInt(PuzzleOfTheDay::kStreakKey, 12); // a streak without its day counts for nothing
    EXPECT_EQ(PuzzleOfTheDay::GetStreak(), 0);
}

TEST_F(PuzzleOfTheDayTest, AHugeStoredStreakIsClampedAndAFinishNeverOverflowsIt) {
    SetToday(2026, 5, 10);
    Prefs::SetInt(PuzzleOfTheDay::kLastDayKey, Day(2026, 5, 9));
    Prefs::SetInt(PuzzleOfTheDay::kStreakKey, std::numeric_limits<int>::max());
    EXPECT_EQ(PuzzleOfTheDay::GetStreak(), PuzzleOfTheDay::kMaxStreak);
    EXPECT_EQ(PuzzleOfTheDay::OnPuzzleCompleted(TodayId()), PuzzleOfTheDay::kMaxStreak);
    EXPECT_EQ(Prefs::GetInt(PuzzleOfTheDay::kStreakKey), PuzzleOfTheDay::kMaxStreak);
    Restart();
    SetToday(2026, 5, 11);
    EXPECT_EQ(PuzzleOfTheDay::OnPuzzleCompleted(TodayId()), PuzzleOfTheDay::kMaxStreak);
}

} // namespace
} // namespace pellamo::testing
