// The board's optional aids through the real game, switched on by taps on the settings screen:
// the play-time clock (standing still in the background and after a minute without a touch, its
// best time kept across a restart), the ghost picture, the tray sort (edge pieces first, every
// piece once, the order kept across a restart) and the map of a big board.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/PlayerSession.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::json;

// Takes a node's "tile" object, not the node itself, as the predicates handed to Tile do. Category
// tiles and tiles carrying a "daily" key are turned down, so the first match is an ordinary
// puzzle.
bool IsPuzzle(const Json& t) {
    return t["category"] == false && !t.contains("daily");
}

// The settings screen from the menu; the switch `name` scrolled into view and turned on.
void SwitchOn(PlayerSession& game, const std::string& name) {
    // Each pass looks the node up again because the swipe moves its rectangle. The swipe goes one
    // way only, finger from y 1500 up to 900, so it brings up what lies further down; a switch
    // already above the band is not brought back. The names given to SwitchOnInSettings should
    // therefore run from top to bottom.
    for (int attempt = 0; attempt < 6; ++attempt) {
        const Json node = game.Named(name);
        ASSERT_TRUE(node.is_object()) << name;
        const double y = node["rect"][1].get<double>();
        if (y > 200 && y < 1600) {
            // A tap flips the switch, so one that is already on must be left alone.
            if (node["toggle"] == false) game.Tap(node, 1.0);
            ASSERT_EQ(game.Named(name)["toggle"], true) << name;
            return;
        }
        game.Command(PlayerSession::Line("drag %.1f %.1f %.1f %.1f 20", 540, 1500, 540, 900));
        game.Wait(1.0);
    }
    FAIL() << name << " was not scrolled into view";
}

// Starts and ends on the main menu, so a caller can go straight on to OpenCategory. It returns
// void because the fatal gtest assertions need that; such a failure leaves only the helper it
// happens in, not the calling test.
void SwitchOnInSettings(PlayerSession& game, const std::vector<std::string>& names) {
    game.Tap(game.Named("Button Settings"), 2.0);
    ASSERT_EQ(game.Scene(), "Scene Settings");
    for (const std::string& name : names) SwitchOn(game, name);
    game.Command("key back");
    ASSERT_TRUE(game.WaitForScene("Main Menu"));
    game.Wait(1.0);
}

// Without a timer node the answer is a string, which makes an is_number() check fail with a
// readable message. Check that before converting the result to int, since the conversion throws on
// a string.
Json Timer(PlayerSession& game) {
    const Json node = game.Find([](const Json& n) { return n.contains("timer"); });
    return node.is_object() ? node["timer"] : Json("no timer node");
}

// The waiting pieces in their tray order: the first of every tray, then the second, and so on.
std::vector<std::pair<int, int>> TrayOrder(PlayerSession& game) {
    // Centres are rounded to steps of 20 pixels so that small differences in height do not split a
    // tray: 1503 and 1507 both give key 75. The map keeps the rows ordered from the top down.
    std::map<long, std::vector<PlayerSession::Piece>> trays; // by row on screen
    for (const PlayerSession::Piece& p : game.Pieces())
        if (p.dock && p.state == "Docked") trays[std::lround(p.cy / 20.0)].push_back(p);
    std::size_t longest = 0;
    for (auto& [row, pieces] : trays) {
        // Left to right on screen is the tray's order; the order in which Pieces lists them is not
        // relied on.
        std::sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) { return a.cx < b.cx; });
        longest = std::max(longest, pieces.size());
    }
    std::vector<std::pair<int, int>> order;
    // Takes one piece from each row in turn and skips rows that have run out: rows A B C and D E
    // give A D B E C.
    for (std::size_t i = 0; i < longest; ++i)
        for (const auto& [row, pieces] : trays)
            if (i < pieces.size()) order.emplace_back(pieces[i].x, pieces[i].y);
    return order;
}

class PlayOptionsExeTest : public ::testing::Test {
protected:
    // Both sessions of a test open this one folder, which is how the second finds what the first
    // saved. gtest builds a new fixture for each test, so tests share nothing.
    std::filesystem::path Data() { return world.dataFolder() / "data"; }
    TestWorld world;
};

TEST_F(PlayOptionsExeTest, TheTimerStandsStillAwayAndIdleAndItsBestTimeOutlivesARestart) {
    std::string id;
    int finished = 0;
    {
        PlayerSession game(Data());
        ASSERT_TRUE(game.Running());
        game.AcceptTerms();
        SwitchOnInSettings(game, {"Show Timer Toggle", "Ghost Image Toggle"});
        game.OpenCategory("Sea");
        const Json tile = game.Tile(IsPuzzle);
        ASSERT_TRUE(tile.is_object());
        id = tile["tile"]["id"];
        game.PlayTile(tile, 4);
        const Json ghost = game.Find([](const Json& n) { return n.contains("ghost"); });
        ASSERT_TRUE(ghost.is_object());
        EXPECT_EQ(ghost["ghost"]["shown"], true);
        ASSERT_TRUE(Timer(game).is_number()) << Timer(game);

        // Readings are compared as differences, because the clock has already been running since
        // the board opened.
        const int before = Timer(game);
        EXPECT_EQ(game.Command("app background")["ok"], true);
        game.Wait(20);
        EXPECT_EQ(game.Command("app foreground")["ok"], true);
        // Twenty seconds pass in the background; the single second allowed covers a clock just
        // about to tick over.
        EXPECT_LE(Timer(game).get<int>() - before, 1) << "the clock ran in the background";
        game.Wait(5);
        const int playing = Timer(game);
        EXPECT_GE(playing - before, 4) << "the clock did not run on after coming back";
        game.Wait(70);
        const int idle = Timer(game);
        // Five seconds of the idle minute were used up by the wait before `playing` was read, so
        // at most 55 of these 70 can count, plus one for rounding.
        EXPECT_LE(idle - playing, 56) << "the clock ran past the idle minute";
        game.Wait(10);
        EXPECT_EQ(Timer(game), idle) << "the clock ran while nothing was touched";

        EXPECT_EQ(game.SolveBoard(), 16);
        // Read while the solved board is still open, to be compared with the saved best time after
        // the restart.
        finished = Timer(game);
        EXPECT_GT(finished, idle) << "play after the idle minute was not counted";
        EXPECT_EQ(game.Command("quit")["ok"], true);
        EXPECT_EQ(game.Finish(), 0);
    }
    PlayerSession later(Data());
    later.Wait(1);
    later.OpenCategory("Sea");
    later.Tap(later.Tile([&](const Json& t) { return t["id"] == id; }), 1.5);
    ASSERT_TRUE(later.WaitForScene("Scene Select Dificulty"));
    const Json best = later.Find([](const Json& n) { return n.contains("bestTime"); });
    ASSERT_TRUE(best.is_object());
    ASSERT_TRUE(best["bestTime"].is_number()) << "the difficulty screen shows no best time";
    EXPECT_NEAR(best["bestTime"].get<int>(), finished, 1);
    // The number in the node's state does not prove that the player sees it, so the visible label
    // is looked for as well. Nodes without a text count as empty.
    const Json shown = later.Find([](const Json& n) {
        return n.value("text", "").starts_with("Best: ") &&
               n["path"].get<std::string>().find("Best Time") != std::string::npos;
    });
    EXPECT_TRUE(shown.is_object()) << "no best time text on the difficulty screen";
    EXPECT_EQ(later.Command("quit")["ok"], true);
    EXPECT_EQ(later.Finish(), 0);
}

TEST_F(PlayOptionsExeTest, ASortPutsEveryEdgePieceFirstKeepsEachPieceOnceAndComesBackAfterARestart) {
    std::string id;
    std::vector<std::pair<int, int>> sorted;
    {
        PlayerSession game(Data());
        ASSERT_TRUE(game.Running());
        game.AcceptTerms();
        game.OpenCategory("Sea");
        const Json tile = game.Tile(IsPuzzle);
        id = tile["tile"]["id"];
        game.PlayTile(tile, 6);
        // One corner piece home, so the board is started and saved.
        for (const PlayerSession::Piece& p : game.Pieces())
            if (p.x == 0 && p.y == 0) {
                // Bringing the piece into view can move it, so the drag uses the position filled
                // in here and not the one listed in `p`.
                PlayerSession::Piece seen;
                ASSERT_TRUE(game.BringIntoView(0, 0, seen));
                game.DragPiece(seen.cx, seen.cy, seen.hx, seen.hy);
            }
        game.Wait(1);
        const Json button = game.Find([](const Json& n) {
            const Json& c = n["components"];
            return std::find(c.begin(), c.end(), "TraySortButton") != c.end();
        });
        ASSERT_TRUE(button.is_object());
        EXPECT_EQ(button["boardButton"]["enabled"], true);
        game.Tap(button, 1.0);
        sorted = TrayOrder(game);
        ASSERT_EQ(sorted.size(), 35u) << "a piece was lost or doubled by the sort";
        // The count alone would miss one piece lost and another doubled; the set shows that all 35
        // differ.
        EXPECT_EQ(std::set(sorted.begin(), sorted.end()).size(), 35u);
        auto edge = [](std::pair<int, int> c) {
            return c.first == 0 || c.second == 0 || c.first == 5 || c.second == 5;
        };
        // A 6×6 board has 36 − 16 = 20 edge pieces, and one corner is already home. Places 0 to 18
        // must hold edge pieces and 19 to 34 inner ones.
        for (std::size_t i = 0; i < sorted.size(); ++i)
            EXPECT_EQ(edge(sorted[i]), i < 19) << "place " << i << ": " << sorted[i].first << "," << sorted[i].second;
        EXPECT_EQ(game.Command("quit")["ok"], true);
        EXPECT_EQ(game.Finish(), 0);
    }
    PlayerSession later(Data());
    later.Wait(1);
    later.OpenCategory("Sea");
    later.PlayTile(later.Tile([&](const Json& t) { return t["id"] == id; }), 0);
    // The sort button is not tapped in this session, so a matching order can only come from what
    // was saved.
    EXPECT_EQ(TrayOrder(later), sorted) << "the trays came back in another order";
    EXPECT_EQ(later.Command("quit")["ok"], true);
    EXPECT_EQ(later.Finish(), 0);
}

TEST_F(PlayOptionsExeTest, ABigZoomedBoardShowsItsMapAndATapOnTheMapMovesTheView) {
    PlayerSession game(Data());
    ASSERT_TRUE(game.Running());
    game.AcceptTerms();
    game.OpenCategory("Sea");
    game.PlayTile(game.Tile(IsPuzzle), 20);
    // Asks the game afresh on every call; a kept node would still show the state from before a
    // tap.
    auto map = [&] { return game.Find([](const Json& n) { return n.contains("map"); }); };
    ASSERT_TRUE(map().is_object());
    EXPECT_EQ(map()["map"]["shown"], false) << "the map shows at the fitted zoom";
    const auto [bx, by] = PlayerSession::Centre(game.Named("Board Viewport"));
    game.Command(PlayerSession::Line("doubletap %.1f %.1f", bx, by));
    game.Wait(1.5);
    ASSERT_EQ(map()["map"]["shown"], true);
    EXPECT_TRUE(game.Named("Board Outline").is_object());
    // A tap near the map's bottom-left corner brings the board's bottom-left into view.
    const Json mapNode = game.Named("Map");
    ASSERT_TRUE(mapNode.is_object());
    const Json& r = mapNode["rect"];
    game.TapAt(r[0].get<double>() + 0.1 * r[2].get<double>(), r[1].get<double>() + 0.9 * r[3].get<double>());
    game.Wait(1.0);
    const Json visible = map()["map"]["visible"];
    EXPECT_LT(visible[0].get<double>(), 0.12) << visible;
    EXPECT_LT(visible[1].get<double>(), 0.12) << visible;
    // An answer of all zeros would pass the two upper bounds above; this one rejects it.
    EXPECT_GT(visible[2].get<double>(), 0.1) << visible;
    // Back to the whole board: the map goes.
    game.Command(PlayerSession::Line("doubletap %.1f %.1f", bx, by));
    game.Wait(1.5);
    EXPECT_EQ(map()["map"]["shown"], false);
    EXPECT_EQ(game.Command("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

} // namespace
