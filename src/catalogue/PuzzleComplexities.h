#pragma once
// PuzzleComplexities: the stored complexity levels; the celebration shows level + 1 stars.

namespace pellamo {

/// Complexity level values as stored under "PuzzleComplexity".
enum class PuzzleComplexities { puzzle_3x3 = 0, puzzle_4x4 = 1, puzzle_5x5 = 2 };

} // namespace pellamo
