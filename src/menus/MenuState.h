#pragma once
// MenuState: the four views of the puzzle menu. The numbers index the saved scroll offsets.

namespace pellamo {

/// The view the main menu shows.
enum class MenuState : int { Discover = 0, Categories = 1, CurrentCategory = 2, MyPuzzles = 3 };

/// Number of views (the size of the per-view scroll memory).
inline constexpr int kMenuStateCount = 4;

} // namespace pellamo
