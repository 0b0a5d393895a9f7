#pragma once
// PuzzleOfTheDay: one shipped puzzle per local calendar day, the same for every player, and the
// streak of days in a row on which the player finished it. The choice is a fixed function of the
// date over the catalogue's ids in sorted order; the streak lives in the preference store
// ("DailyStreak", and "DailyLastDay", the last day counted). Main thread only.

#include <optional>
#include <string>

#include "catalogue/PuzzleInfo.h"

namespace pellamo {

class PuzzleOfTheDay {
public:
    /// Preference key of the streak length.
    static constexpr const char* kStreakKey = "DailyStreak";
    /// Preference key of the last day that counted, in days from 1970-01-01 (local dates).
    static constexpr const char* kLastDayKey = "DailyLastDay";
    /// The longest streak kept: a longer stored one reads as this, and a finish never passes it.
    static constexpr int kMaxStreak = 99999;

    /// The wall clock's local date today, in days from 1970-01-01.
    static int Today();
    /// The puzzle chosen for `day` (days from 1970-01-01): every puzzle once in each run of as
    /// many days as the catalogue has puzzles, never the same on two days in a row (with two or
    /// more puzzles). None while the catalogue is empty.
    static std::optional<PuzzleInfo> GetPuzzleInfo(int day);
    /// GetPuzzleInfo(Today()).
    static std::optional<PuzzleInfo> GetTodayPuzzleInfo();
    /// True when `id` is today's puzzle.
    static bool IsTodayPuzzle(const std::string& id);
    /// The streak as it stands today: the stored length (at most kMaxStreak) while its last day
    /// is yesterday or today; 0 once a whole day was skipped, and 0 when the last day is after
    /// today (counted under a clock set ahead).
    static int GetStreak();
    /// Counts a finished puzzle: today's puzzle extends the streak (up to kMaxStreak) when
    /// yesterday counted and starts it at 1 otherwise, also when the last counted day is after
    /// today. Any other puzzle or a second finish today changes nothing. Answers the streak
    /// afterwards.
    static int OnPuzzleCompleted(const std::string& id);
};

} // namespace pellamo
