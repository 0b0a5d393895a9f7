// The difficulty screen in the real game, reached from the menu by taps: looking at a started
// puzzle's screen leaves the size chosen for new puzzles alone; Continue plays the started one at
// its own size, and Start over offers a new game at that size.
#include <gtest/gtest.h>

#include <string>

#include "app/RoadGame.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::json;

Json Difficulty(RoadGame& game) {
    const Json node = game.Find([](const Json& n) { return n.contains("difficulty"); });
    return node.is_object() ? node["difficulty"] : Json();
}

int PieceCount(RoadGame& game) {
    int n = 0;
    const Json state = game.Command("state");
    for (const Json& node : state["nodes"]) n += node.contains("piece");
    return n;
}

// Leaves the difficulty screen or the board for the menu by the Back key.
void Back(RoadGame& game) {
    game.Command("key back");
    game.Wait(2.0);
    ASSERT_EQ(game.Scene(), "Main Menu");
}

TEST(DifficultyExeTest, LookingAtAStartedPuzzleKeepsTheChosenSizeForNewOnes) {
    TestWorld world;
    RoadGame game(world.dataFolder());
    ASSERT_TRUE(game.Running());
    game.AcceptTerms();
    // A 6 × 6 with one piece home.
    const std::string started = game.OpenPuzzle(0, 6);
    ASSERT_FALSE(started.empty());
    game.TapNamed("Continue Button", 8.0);
    ASSERT_EQ(game.Scene(), "Scene Play");
    const Json piece = game.Find([](const Json& n) {
        return n.contains("piece") && n["piece"]["y"] == 0 && n["piece"]["dock"] == true &&
               n["piece"]["center"][0].get<double>() < 1000.0;
    });
    ASSERT_TRUE(piece.is_object()) << "no border piece waiting on screen";
    game.DragHome(piece["piece"]);
    Back(game);
    // 8 chosen for another puzzle, which is left unplayed.
    ASSERT_FALSE(game.OpenPuzzle(1, 8).empty());
    ASSERT_EQ(Difficulty(game)["piecesPerSide"], 8);
    Back(game);
    // A look at the started one shows its own size...
    ASSERT_EQ(game.OpenPuzzle(0, 0), started);
    EXPECT_EQ(Difficulty(game)["face"], "progress");
    EXPECT_EQ(Difficulty(game)["piecesPerSide"], 6);
    Back(game);
    // ...and the next new puzzle still opens on 8, and plays 8 × 8.
    ASSERT_FALSE(game.OpenPuzzle(2, 0).empty());
    EXPECT_EQ(Difficulty(game)["face"], "select");
    EXPECT_EQ(Difficulty(game)["piecesPerSide"], 8);
    game.TapNamed("Continue Button", 3.0);
    ASSERT_EQ(game.Scene(), "Scene Play");
    EXPECT_EQ(PieceCount(game), 64);
    Back(game);
    // Continue on the started one plays it at its own size.
    ASSERT_EQ(game.OpenPuzzle(0, 0), started);
    game.TapNamed("Continue Button", 3.0);
    ASSERT_EQ(game.Scene(), "Scene Play");
    EXPECT_EQ(PieceCount(game), 36);
    Back(game);
    // With 8 chosen again, Start over on the started one offers a new game at its own size.
    ASSERT_FALSE(game.OpenPuzzle(1, 8).empty());
    Back(game);
    ASSERT_EQ(game.OpenPuzzle(0, 0), started);
    game.TapNamed("Start Over", 2.0);
    ASSERT_EQ(game.Scene(), "Scene Select Dificulty");
    EXPECT_EQ(Difficulty(game)["face"], "select");
    EXPECT_EQ(Difficulty(game)["piecesPerSide"], 6);
    EXPECT_TRUE(game.Quit());
}

} // namespace
