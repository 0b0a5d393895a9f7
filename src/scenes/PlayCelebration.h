#pragma once
// The celebration elements of "Scene Play", built in code: the row of stars over the board with
// its fireworks, the balloon panel over the whole screen, and the panel of large buttons (menu,
// replay, next puzzle) over the dock area. Each is handed to the board.

namespace platform {
class Node;
}

namespace pellamo {

class JigsawPuzzleControl;

namespace playscene {

/// Builds the stars row and its fireworks on the board rectangle `boardNode`.
void BuildStars(platform::Node& boardNode, JigsawPuzzleControl& board);
/// Builds the large buttons panel under `canvas` (the play scene's layout keeps it on the dock
/// area) and answers its node. The menu button uses the board's own scene loader.
platform::Node& BuildLargeButtons(platform::Node& canvas, JigsawPuzzleControl& board);
/// Builds the finish card (hidden) under the stars on the board rectangle `boardNode`.
void BuildFinishCard(platform::Node& boardNode, JigsawPuzzleControl& board);
/// Builds the invisible full-screen area whose tap skips the celebration (off until it runs).
void BuildCelebrationSkipArea(platform::Node& canvas, JigsawPuzzleControl& board);
/// Builds the full-screen balloon panel under `canvas`, switched off until the board starts it,
/// above the celebration's skip area.
void BuildBalloons(platform::Node& canvas, JigsawPuzzleControl& board);

} // namespace playscene
} // namespace pellamo
