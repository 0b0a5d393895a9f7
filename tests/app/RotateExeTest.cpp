// Turned pieces and cut styles in the real game, reached from the menu by taps: the difficulty
// screen's switch and cut button, a 6 × 6 whose turned pieces are tapped upright and dragged home,
// left half done and found again exactly as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>

#include "app/PlayerSession.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::json;
using Cell = std::pair<int, int>;

// Opens the first puzzle of Discover that is not the puzzle of the day (which never turns);
// answers its id (empty when that failed).
std::string OpenSecondTile(PlayerSession& game) {
    const Json tile = game.Tile([](const Json& t) { return t["category"] == false && !t.value("daily", false); });
    if (!tile.is_object()) return {};
    game.Tap(tile, 1.5);
    if (!game.WaitForScene("Scene Select Dificulty")) return {};
    const Json puzzle = game.State()["puzzle"];
    return puzzle.is_object() ? puzzle["id"].get<std::string>() : std::string();
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::map<Cell, PlayerSession::Piece> ByCell(const std::vector<PlayerSession::Piece>& pieces) {
    std::map<Cell, PlayerSession::Piece> out;
    for (const auto& p : pieces) out[{p.x, p.y}] = p;
    return out;
}

TEST(RotateExeTest, TurnedSixBySixIsTappedUprightSolvedAndRestoredExactly) {
    TestWorld world;
    std::map<Cell, PlayerSession::Piece> left;
    std::string id;
    {
        PlayerSession game(world.dataFolder());
        ASSERT_TRUE(game.Running());
        game.AcceptTerms();
        id = OpenSecondTile(game);
        ASSERT_FALSE(id.empty());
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
        ASSERT_EQ(game.Finish(), 0) << "the quit path lands the save before the game ends";
    }
    PlayerSession again(world.dataFolder());
    ASSERT_TRUE(again.Running());
    again.Wait(1);
    // The board is kept with its cut and every piece's turn.
    const auto file = nlohmann::json::parse(ReadText(world.dataFolder() / (id + "_6x6.json")));
    EXPECT_EQ(file["cutStyle"], "wavy");
    EXPECT_EQ(file["rotatePieces"], true);
    EXPECT_EQ(file["puzzlePartTurns"].size(), 36u);
    // Started puzzles lead My Puzzles.
    again.OpenView("Button My_Puzzles");
    again.Tap(again.Tile([&](const Json& t) { return t["id"] == id; }), 1.5);
    ASSERT_TRUE(again.WaitForScene("Scene Select Dificulty"));
    EXPECT_EQ(again.Difficulty()["face"], "progress");
    again.PlayFromDifficulty(0);
    const auto restored = ByCell(again.Pieces());
    ASSERT_EQ(restored.size(), left.size());
    for (const auto& [cell, p] : left) {
        const auto& q = restored.at(cell);
        EXPECT_EQ(q.state, p.state) << cell.first << ":" << cell.second;
        EXPECT_EQ(q.rotation, p.rotation) << cell.first << ":" << cell.second;
        if (!p.dock) { // on the board: at the same place (trays are filled anew)
            EXPECT_NEAR(q.cx, p.cx, 1.0);
            EXPECT_NEAR(q.cy, p.cy, 1.0);
        }
    }
    again.SolveBoard();
    for (const auto& p : again.Pieces()) EXPECT_TRUE(p.Home());
}

// A second finger circling a quarter clockwise around the one holding a piece turns it a
// quarter clockwise; the other way turns it back. The puzzle of the day never turns.
TEST(RotateExeTest, TwoFingerTwistTurnsAHeldPieceAndTheDailyPuzzleStaysUpright) {
    TestWorld world;
    PlayerSession game(world.dataFolder());
    ASSERT_TRUE(game.Running());
    game.AcceptTerms();
    ASSERT_FALSE(OpenSecondTile(game).empty());
    game.Tap(game.Named("Rotate Pieces Button"), 0.5);
    game.PlayFromDifficulty(4);
    PlayerSession::Piece held;
    for (const auto& p : game.Pieces())
        if (p.dock && p.cx > 100 && p.cx < 900) held = p;
    ASSERT_TRUE(held.dock) << "no piece waiting on screen";
    const double x = held.cx, y = held.cy - 600, r = 200;
    game.Command(PlayerSession::Line("down 0 %.1f %.1f", held.cx, held.cy));
    for (int k = 1; k <= 10; ++k) game.Command(PlayerSession::Line("move 0 %.1f %.1f", held.cx, held.cy - 60 * k));
    auto twist = [&](double fromDeg, double toDeg) {
        auto at = [&](double deg) {
            const double a = deg * 3.14159265358979 / 180.0;
            return std::pair{x + r * std::cos(a), y + r * std::sin(a)}; // window pixels, y down
        };
        game.Command(PlayerSession::Line("down 1 %.1f %.1f", at(fromDeg).first, at(fromDeg).second));
        for (int k = 1; k <= 20; ++k) {
            const auto [px, py] = at(fromDeg + (toDeg - fromDeg) * k / 20);
            game.Command(PlayerSession::Line("move 1 %.1f %.1f", px, py));
        }
        game.Command(PlayerSession::Line("up 1 %.1f %.1f", at(toDeg).first, at(toDeg).second));
        game.Command("frames 20");
        return ByCell(game.Pieces()).at({held.x, held.y}).rotation;
    };
    EXPECT_EQ(twist(0, 90), (held.rotation + 90) % 360) << "clockwise on screen";
    EXPECT_EQ(twist(90, 0), held.rotation) << "and back";
    game.Command(PlayerSession::Line("up 0 %.1f %.1f", x, y));
    game.Command("key back");
    game.Wait(2.0);
    // The puzzle of the day, rotation still switched on.
    game.OpenView("Button Discover");
    const Json daily = game.Tile([](const Json& t) { return t.value("daily", false); });
    game.Tap(daily, 1.5);
    ASSERT_TRUE(game.WaitForScene("Scene Select Dificulty"));
    EXPECT_EQ(game.Difficulty()["rotate"], true);
    game.PlayFromDifficulty(4);
    const auto pieces = game.Pieces();
    ASSERT_EQ(pieces.size(), 16u);
    for (const auto& p : pieces) EXPECT_EQ(p.rotation, 0);
}

} // namespace
