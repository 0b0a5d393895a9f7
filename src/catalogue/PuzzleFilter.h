#pragma once
// PuzzleFilter: which progress records a list asks for.

#include <string>

namespace pellamo {

/// Completed: progress 100; InProgress: 1..99; All: above 0.
enum class PuzzleFilter : int { Completed = 0, InProgress = 1, All = 2 };

/// The filter's name as logs write it ("Completed", "InProgress", "All"; else its number).
std::string PuzzleFilterName(PuzzleFilter filter);

} // namespace pellamo
