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
    /// The streak as it stands today: the stored length while its last day is yesterday, today
    /// or (clock set backwards) later; 0 once a whole day was skipped.
    static int GetStreak();
    /// Counts a finished puzzle: today's puzzle extends the streak when yesterday counted and
    /// starts it at 1 otherwise. Any other puzzle, a second finish today, or a day earlier than
    /// the last counted one changes nothing. Answers the streak afterwards.
    static int OnPuzzleCompleted(const std::string& id);
};

} // namespace pellamo
