/*
 * Pins the wall clock to chosen local times and checks how many distinct days the program has run
 * on. The count lives in two preferences, RDCNT for the number and LASTD for the last day counted,
 * so it survives a restart. A query adds one when today's day number is above LASTD and otherwise
 * repeats the count.
 */
#include <gtest/gtest.h>

#include "catalogue/DaysFromInstall.h"
#include "platform/io/Prefs.h"
#include "platform/io/TempDataFolder.h"
#include "platform/io/WallClock.h"

using pellamo::DaysFromInstall;
using platform::LocalDateTime;
using platform::Prefs;
using platform::WallClock;

namespace {

class DaysFromInstallTest : public testio::DataFolderTest {
protected:
    // A restart keeps the files but forgets the pinned clock too; pin it again.
    void StartOn(const LocalDateTime& now) {
        // Restart forgets the pinned clock, so it has to come before the pinning.
        Restart();
        WallClock::SetForTests(now);
    }
};

// 2016 is a leap year, so 1 March is 31 + 29 = 60. Before the start the fraction is cut towards
// zero: half a day early gives 0, a whole day gives -1.
TEST_F(DaysFromInstallTest, DayNumbersCountWholeLocalDaysFrom2016) {
    const std::pair<LocalDateTime, int> cases[] = {
        {{2016, 1, 1, 0, 0, 0}, 0},    {{2016, 1, 1, 23, 59, 59}, 0},  {{2016, 1, 2, 0, 0, 0}, 1},
        {{2016, 3, 1, 12, 0, 0}, 60},  {{2017, 1, 1, 0, 0, 0}, 366},   {{2015, 12, 31, 12, 0, 0}, 0},
        {{2015, 12, 31, 0, 0, 0}, -1}, {{2024, 2, 29, 8, 0, 0}, 2981},
    };
    for (const auto& [now, day] : cases) {
        SCOPED_TRACE(day);
        WallClock::SetForTests(now);
        EXPECT_EQ(DaysFromInstall::GetToday(), day);
    }
}

TEST_F(DaysFromInstallTest, CountsEachDistinctDayOnce) {
    StartOn({2024, 5, 10, 9, 0, 0});
    EXPECT_EQ(DaysFromInstall::GetRunDayCount(), 1);
    StartOn({2024, 5, 10, 18, 0, 0});
    EXPECT_EQ(DaysFromInstall::GetRunDayCount(), 1);
    EXPECT_EQ(Prefs::GetInt("RDCNT"), 1);
    StartOn({2024, 5, 11, 7, 0, 0});
    EXPECT_EQ(DaysFromInstall::GetRunDayCount(), 2);
    StartOn({2024, 5, 20, 7, 0, 0}); // days skipped are not counted
    EXPECT_EQ(DaysFromInstall::GetRunDayCount(), 3);
    EXPECT_EQ(Prefs::GetInt("LASTD"), 3062);
}

TEST_F(DaysFromInstallTest, ARunPastMidnightCountsTheNewDayAtTheNextQuery) {
    StartOn({2024, 12, 31, 23, 59, 59});
    EXPECT_EQ(DaysFromInstall::GetRunDayCount(), 1);
    // The clock moves without a restart, so the count must not be cached for the whole run.
    WallClock::SetForTests({2025, 1, 1, 0, 0, 1});
    EXPECT_EQ(DaysFromInstall::GetRunDayCount(), 2);
    EXPECT_EQ(DaysFromInstall::GetRunDayCount(), 2);
    Restart();
    EXPECT_EQ(Prefs::GetInt("RDCNT"), 2);
}

TEST_F(DaysFromInstallTest, AClockMovedBackwardsCountsNothingUntilItPassesTheLastDay) {
    StartOn({2024, 6, 10, 12, 0, 0});
    EXPECT_EQ(DaysFromInstall::GetRunDayCount(), 1);
    // LASTD must stay at 10 June here; lowering it would count that day twice.
    StartOn({2024, 6, 8, 12, 0, 0});
    EXPECT_EQ(DaysFromInstall::GetRunDayCount(), 1);
    StartOn({2024, 6, 10, 23, 0, 0});
    EXPECT_EQ(DaysFromInstall::GetRunDayCount(), 1);
    StartOn({2024, 6, 11, 1, 0, 0});
    EXPECT_EQ(DaysFromInstall::GetRunDayCount(), 2);
}

TEST_F(DaysFromInstallTest, CorruptCountersStillAnswerAtLeastOne) {
    Prefs::SetInt("RDCNT", -7);
    Prefs::SetString("LASTD", "yesterday"); // wrong type reads as 0
    WallClock::SetForTests({2024, 1, 1, 0, 0, 0});
    EXPECT_EQ(DaysFromInstall::GetRunDayCount(), 1);
    // The stored count still goes up by one, from -7 to -6; only the answer is raised to 1.
    EXPECT_EQ(Prefs::GetInt("RDCNT"), -6);
    EXPECT_EQ(Prefs::GetInt("LASTD"), DaysFromInstall::GetToday());
}

} // namespace
