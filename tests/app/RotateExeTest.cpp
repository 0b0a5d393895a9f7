// Turned pieces and cut styles in the real game, reached from the menu by taps: the difficulty
// screen's switch and cut button, a 6 × 6 whose turned pieces are tapped upright and dragged home,
// left half done and found again exactly as it was.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "app/PlayerSession.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::json;
using Cell = std::pair<int, int>;

// Opens the second tile of Discover (the first is the puzzle of the day, which never turns).
void OpenSecondTile(PlayerSession& game) {
    int seen = 0;
    const Json tile = game.Tile(
        [&](const Json& t) { return t["category"] == false && t.value("daily", false) == false && seen++ == 0; });
    game.Tap(tile, 1.5);
    ASSERT_TRUE(game.WaitForScene("Scene Select Dificulty"));
}

std::map<Cell, PlayerSession::Piece> ByCell(const std::vector<PlayerSession::Piece>& pieces) {
    std::map<Cell, PlayerSession::Piece> out;
    for (const auto& p : pieces) out[{p.x, p.y}] = p;
    return out;
}

TEST(RotateExeTest, TurnedSixBySixIsTappedUprightSolvedAndRestoredExactly) {
    TestWorld world;
    std::map<Cell, PlayerSession::Piece> left;
    {
        PlayerSession game(world.dataFolder());
        ASSERT_TRUE(game.Running());
        game.AcceptTerms();
        OpenSecondTile(game);
        EXPECT_EQ(game.Difficulty()["rotate"], false);
        EXPECT_EQ(game.Difficulty()["cut"], "classic");
        EXPECT_EQ(game.Difficulty()["cuts"], Json::array({"classic", "wavy", "round"}));
        game.Tap(game.Named("Rotate Pieces Button"), 0.5);
        game.Tap(game.Named("Cut Style Button"), 0.5);
        EXPECT_EQ(game.Difficulty()["rotate"], true);
        EXPECT_EQ(game.Difficulty()["cut"], "wavy");
        game.PlayFromDifficulty(6);
        const auto pieces = game.Pieces();
        ASSERT_EQ(pieces.size(), 36u);
        int turned = 0;
        for (const auto& p : pieces) turned += p.rotation != 0;
        EXPECT_GT(turned, 18) << "most pieces start turned";

        // A turned piece dropped on its home stays loose; tapped upright it goes home.
        game.Command("sounds");
        EXPECT_EQ(game.SolveBoard(8), 8);
        EXPECT_GT(game.turnTaps, 0);
        const Json sounds = game.Command("sounds");
        bool turnSound = false;
        for (const Json& s : sounds["played"]) turnSound = turnSound || s["id"] == "Toggle";
        EXPECT_TRUE(turnSound);
        // One piece more turned, left where it is, for the save to keep.
        left = ByCell(game.Pieces());
        int home = 0;
        for (const auto& [cell, p] : left) home += p.Home();
        EXPECT_EQ(home, 8);
        for (const auto& [cell, p] : left) EXPECT_TRUE(!p.Home() || p.rotation == 0) << "a turned piece went home";
        ASSERT_EQ(game.Command("quit")["quit"], true);
    }
    PlayerSession again(world.dataFolder());
    ASSERT_TRUE(again.Running());
    again.Wait(1);
    OpenSecondTile(again);
    EXPECT_EQ(again.Difficulty()["face"], "progress");
    again.PlayFromDifficulty(0);
    const auto restored = ByCell(again.Pieces());
    ASSERT_EQ(restored.size(), left.size());
    for (const auto& [cell, p] : left) {
        const auto& q = restored.at(cell);
        EXPECT_EQ(q.state, p.state) << cell.first << ":" << cell.second;
        EXPECT_EQ(q.rotation, p.rotation) << cell.first << ":" << cell.second;
        if (p.Home()) {
            EXPECT_NEAR(q.cx, p.cx, 1.0);
        }
    }
    again.SolveBoard();
    for (const auto& p : again.Pieces()) EXPECT_TRUE(p.Home());
}

} // namespace
