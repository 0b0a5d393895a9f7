#pragma once
// PuzzleLevels: the process-wide catalogue — every category and puzzle, read once from the table
// "LevelsData_Pellamo" on first use — and the current category and puzzle, which survive scene
// changes. Main thread only. ResetProcessState() forgets everything (the next use loads again).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/PuzzleCategory.h"
#include "catalogue/PuzzleFilter.h"
#include "catalogue/PuzzleInfo.h"

namespace pellamo {

class SheetTable;

class PuzzleLevels {
public:
    /// Resource path of the catalogue table.
    static constexpr const char* kTableResPath = "LevelsData_Pellamo";
    /// Id of the puzzle that is current before anything is chosen (a picture of "Sea").
    static constexpr const char* kDefaultPuzzleId = "55d6d660-5dd5-4378-a45a-d4c35fd14bc2";
    /// Category of the default puzzle.
    static constexpr const char* kDefaultCategoryName = "Sea";
    /// Name of the placeholder category that is current until the menu chooses one.
    static constexpr const char* kPlaceholderCategoryName = "australia";
    /// Reserved id of the debugging save slot; never a catalogue puzzle.
    static constexpr const char* kDebugSaveId = "debug_save";

    /// Draws one uniform number in [0, 1]; used for the random order of GetRandomPuzzleList.
    using RandomSource = std::function<float()>;

    /// The current puzzle; none only after it was set to none.
    static std::optional<PuzzleInfo> currentPuzzleInfo();
    /// Makes `info` current (none clears it); logs "Set Current Puzzle: " + id, or "NULL".
    static void SetCurrentPuzzleInfo(std::optional<PuzzleInfo> info);
    /// The category the menu shows.
    static PuzzleCategory currentCategory();
    /// All categories in order of their first row. The list lives until the next reset.
    static const std::vector<PuzzleCategory>& categories();

    /// Makes the named category current; an unknown name logs "Category not found: " + name and
    /// makes a placeholder of that name current (it is not added to the catalogue).
    static void SetCurrentCategory(const std::string& name);
    /// The puzzles of the current category (empty for a placeholder category).
    static const std::vector<PuzzleInfo>& GetCurrentLevel();
    /// The puzzles of the named category in row order (empty for a name not in the catalogue).
    static const std::vector<PuzzleInfo>& GetLevelByCategoryName(const std::string& name);
    /// Completion share 0..1: 1 per completed puzzle, 0.5 per started one, over the puzzle count.
    static float GetCategoryProgress(const std::string& name);
    /// The puzzles with progress of the filter's kind, most recently updated first.
    static std::vector<PuzzleInfo> GetPuzzleList(PuzzleFilter filter);
    /// Up to `count` shipped puzzles of all categories (never the player's own photos), in random order or in a fixed hashed order.
    static std::vector<PuzzleInfo> GetRandomPuzzleList(int count, bool isRandom);
    /// The puzzle Next opens after the current one: the next in progress of the order set by
    /// SetNextPuzzleOrder when that order holds the current puzzle, else the next picture of the
    /// current puzzle's own category; with `infinite` the end wraps to the start. Never the
    /// current puzzle itself; none when nothing follows.
    static std::optional<PuzzleInfo> GetNextPuzzleInfo(bool infinite);
    /// Remembers the ids of the view a puzzle is opened from when it is no category (My Puzzles,
    /// in the view's order); an empty list means the puzzle's own category.
    static void SetNextPuzzleOrder(std::vector<std::string> ids);
    /// The first puzzle with `id`, searching categories in catalogue order.
    static std::optional<PuzzleInfo> FindPuzzleInfo(const std::string& id);

    /// Replaces the catalogue with the rows of `table` (the first-use load calls it with the
    /// shipped table; tests call it with their own). The current category and puzzle return to
    /// the placeholder and the default puzzle.
    static void LoadLevelsFromSheet(const SheetTable& table);
    /// Rebuilds the category of the player's own photos from their library (after one was added
    /// or deleted); a current puzzle that is no longer there gives way to the default puzzle.
    static void ReloadOwnPhotos();
    /// True when `info` is one of the player's own photos.
    static bool IsOwnPhoto(const PuzzleInfo& info);
    /// Sets the random draws of GetRandomPuzzleList (null restores the process-wide generator).
    static void SetRandomSource(RandomSource source);
};

} // namespace pellamo
