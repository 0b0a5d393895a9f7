// The accessibility switches in the real game, from the first screen: a player accepts the terms
// by a tap, opens the settings, scrolls to the accessibility card, turns a switch on by a tap,
// goes back by the Back key and plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/PlayerSession.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::json;

// Every control on screen in `state` a finger presses that is smaller than 48 dp, or closer than
// 8 dp to another one beside it. A control inside another, or lying over one of another branch
// (a bar over a scrolled grid), is not a neighbour.
std::vector<std::string> TouchTargetFaults(const Json& state, double dp) {
    const double width = state["window"][0].get<double>(), height = state["window"][1].get<double>();
    std::vector<Json> controls;
    for (const Json& n : state["nodes"]) {
        if (!n.value("pressable", false)) continue;
        const Json& r = n["rect"];
        const double x = r[0], y = r[1], w = r[2], h = r[3];
        if (x + w > 0 && y + h > 0 && x < width && y < height) controls.push_back(n);
    }
    auto parent = [](const Json& n) {
        const std::string path = n["path"];
        return path.substr(0, path.rfind('/'));
    };
    std::vector<std::string> faults;
    for (size_t i = 0; i < controls.size(); ++i) {
        const Json& a = controls[i]["rect"];
        const std::string name = controls[i]["path"];
        if (a[2].get<double>() < 48 * dp - 0.5 || a[3].get<double>() < 48 * dp - 0.5)
            faults.push_back("small: " + name + " " + a.dump());
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Json& b = controls[j]["rect"];
            auto inside = [](const Json& p, const Json& q) {
                return p[0].get<double>() >= q[0].get<double>() - 0.5 &&
                       p[1].get<double>() >= q[1].get<double>() - 0.5 &&
                       p[0].get<double>() + p[2].get<double>() <= q[0].get<double>() + q[2].get<double>() + 0.5 &&
                       p[1].get<double>() + p[3].get<double>() <= q[1].get<double>() + q[3].get<double>() + 0.5;
            };
            if (inside(a, b) || inside(b, a)) continue;
            const double gx = std::max(b[0].get<double>() - a[0].get<double>() - a[2].get<double>(),
                                       a[0].get<double>() - b[0].get<double>() - b[2].get<double>());
            const double gy = std::max(b[1].get<double>() - a[1].get<double>() - a[3].get<double>(),
                                       a[1].get<double>() - b[1].get<double>() - b[3].get<double>());
            const double gap = std::max(gx, gy);
            const bool siblings = parent(controls[i]) == parent(controls[j]);
            if (gap < 8 * dp - 0.5 && (gap >= 0 || siblings))
                faults.push_back("close: " + name + " and " + controls[j]["path"].get<std::string>());
        }
    }
    return faults;
}

class AccessibilityExeTest : public ::testing::Test {
protected:
    std::filesystem::path Data() { return world.dataFolder() / "data"; }

    // From the menu: the settings, scrolled until `name` is in view, tapped; then back to the menu.
    static void TurnOn(PlayerSession& game, const std::string& name) {
        game.Tap(game.Named("Button Settings"), 2.0);
        ASSERT_EQ(game.Scene(), "Scene Settings");
        for (int i = 0; i < 8; ++i) {
            const Json node = game.Named(name);
            ASSERT_TRUE(node.is_object()) << name;
            const double y = node["rect"][1].get<double>();
            if (y > 200 && y < 1500) break;
            game.Command("drag 540 1500 540 700 20");
            game.Wait(0.5);
        }
        ASSERT_EQ(game.Named(name)["toggle"], false);
        game.Tap(game.Named(name), 0.5);
        ASSERT_EQ(game.Named(name)["toggle"], true);
        game.Command("key back");
        ASSERT_TRUE(game.WaitForScene("Main Menu"));
        game.Wait(1);
    }

    static bool IsPuzzle(const Json& t) { return t["category"] == false && !t.contains("daily"); }

    TestWorld world;
};

// With motion reduced the finish shows its stars at once and sends up no balloon; without it the
// same finish does both, so the check sees what it looks for.
TEST_F(AccessibilityExeTest, ReducedMotionFinishesWithTheStarsAtOnceAndNoBalloon) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        TestWorld run;
        PlayerSession game(run.dataFolder() / "data");
        ASSERT_TRUE(game.Running());
        game.AcceptTerms();
        if (reduced) TurnOn(game, "Reduced Motion Toggle");
        game.PlayTile(game.Tile(IsPuzzle), 4);
        EXPECT_EQ(game.SolveBoard(), 16);
        bool balloon = false;
        int starsAfterHalfASecond = -1, stars = 0;
        for (int i = 0; i < 40; ++i) {
            const Json state = game.State();
            for (const Json& n : state["nodes"]) {
                if (n["name"] == "Balloon") balloon = true;
                if (n.contains("stars")) stars = n["stars"]["shown"].get<int>();
            }
            if (i == 2) starsAfterHalfASecond = stars;
            game.Wait(0.25);
        }
        EXPECT_EQ(balloon, !reduced);
        EXPECT_GT(stars, 0);
        // The full finish waits a second, then pops its stars one by one.
        EXPECT_EQ(starsAfterHalfASecond, reduced ? stars : 0);
        EXPECT_EQ(game.Command("quit")["ok"], true);
    }
}

// High contrast: the table goes dark inside a light rim, and the choice outlives a restart.
TEST_F(AccessibilityExeTest, HighContrastDarkensTheTableInALightRimAndStaysAfterARestart) {
    {
        PlayerSession game(Data());
        ASSERT_TRUE(game.Running());
        game.AcceptTerms();
        TurnOn(game, "High Contrast Toggle");
        EXPECT_EQ(game.Command("quit")["ok"], true);
        EXPECT_EQ(game.Finish(), 0);
    }
    PlayerSession game(Data());
    game.Wait(1);
    game.PlayTile(game.Tile(IsPuzzle), 4);
    const Json canvas = game.Find([](const Json& n) { return n.contains("highContrast"); });
    ASSERT_TRUE(canvas.is_object());
    EXPECT_EQ(canvas["highContrast"], true);
    EXPECT_TRUE(game.Named("Board Frame").is_object()) << "no light rim around the table";
    EXPECT_EQ(game.Command("quit")["ok"], true);
}

// Tap to move: a 5 × 5 solved by taps alone. A tapped piece reports itself lifted; Back and a tap
// on its tray set it down without leaving the board.
TEST_F(AccessibilityExeTest, TapToMoveSolvesAFiveByFiveByTapsAlone) {
    PlayerSession game(Data());
    ASSERT_TRUE(game.Running());
    game.AcceptTerms();
    TurnOn(game, "Tap To Move Toggle");
    game.PlayTile(game.Tile(IsPuzzle), 5);
    auto lifted = [&game] {
        int count = 0;
        const Json state = game.State();
        for (const Json& n : state["nodes"])
            if (n.contains("piece") && n["piece"].value("lifted", false)) ++count;
        return count;
    };
    PlayerSession::Piece first;
    ASSERT_TRUE(game.BringIntoView(0, 0, first));
    for (const char* setDown : {"back", "tray"}) {
        SCOPED_TRACE(setDown);
        game.TapAt(first.cx, first.cy);
        game.Command("frames 2");
        ASSERT_EQ(lifted(), 1);
        if (std::string(setDown) == "back") game.Command("key back");
        else {
            // The tray's band at its left end, beside the pieces.
            const Json tray = game.Find([&](const Json& n) {
                const Json& r = n["rect"];
                return n["name"].get<std::string>().rfind("DockControl", 0) == 0 && r[1].get<double>() <= first.cy &&
                       first.cy <= r[1].get<double>() + r[3].get<double>();
            });
            ASSERT_TRUE(tray.is_object());
            game.TapAt(tray["rect"][0].get<double>() + 6, first.cy);
        }
        game.Command("frames 2");
        EXPECT_EQ(lifted(), 0);
        EXPECT_EQ(game.Scene(), "Scene Play");
    }
    game.moveByTaps = true;
    EXPECT_EQ(game.SolveBoard(), 25);
    EXPECT_EQ(game.Command("quit")["ok"], true);
}

// On a board of turned pieces, tap-to-move lifts a piece by a tap without turning it; a tap on
// the lifted piece then turns it and it stays lifted.
TEST_F(AccessibilityExeTest, OnATurnedBoardATapLiftsAndASecondTapOnTheLiftedPieceTurnsIt) {
    PlayerSession game(Data());
    ASSERT_TRUE(game.Running());
    game.AcceptTerms();
    TurnOn(game, "Tap To Move Toggle");
    game.Tap(game.Tile(IsPuzzle), 1.5);
    ASSERT_TRUE(game.WaitForScene("Scene Select Dificulty"));
    game.Tap(game.Named("Rotate Pieces Button"), 0.5);
    ASSERT_EQ(game.Difficulty()["rotate"], true);
    game.PlayFromDifficulty(4);
    auto piece = [&game](int x, int y) {
        const Json state = game.State();
        for (const Json& n : state["nodes"])
            if (n.contains("piece") && n["piece"]["x"] == x && n["piece"]["y"] == y) return n["piece"];
        return Json();
    };
    PlayerSession::Piece first;
    ASSERT_TRUE(game.BringIntoView(1, 1, first));
    const int turn = piece(1, 1)["rotation"];
    game.TapAt(first.cx, first.cy);
    game.Command("frames 30");
    EXPECT_EQ(piece(1, 1).value("lifted", false), true);
    EXPECT_EQ(piece(1, 1)["rotation"], turn) << "the lifting tap turned the piece";
    game.TapAt(first.cx, first.cy);
    game.Command("frames 30");
    EXPECT_EQ(piece(1, 1).value("lifted", false), true);
    EXPECT_EQ(piece(1, 1)["rotation"], (turn + 90) % 360);
    EXPECT_EQ(game.Command("quit")["ok"], true);
}

// The keyboard alone: arrows and Enter accept the terms, walk the Discover grid (scrolling it on)
// and open a puzzle; its difficulty screen starts the board. What a screen reader would say is
// heard on the way: the screens' titles, each tile's name, each placed piece and the finish.
TEST_F(AccessibilityExeTest, TheKeyboardAloneReachesABoardAndAScreenReaderHearsTheWay) {
    PlayerSession game(Data());
    ASSERT_TRUE(game.Running());
    game.Wait(1);
    auto heard = [&game] { return game.State()["announcements"]; };
    auto key = [&game](const char* name) {
        game.Command(std::string("key ") + name);
        game.Wait(0.4);
    };
    EXPECT_EQ(heard().front(), "Discover");
    key("down"); // the first control: the terms' first link
    key("down");
    EXPECT_EQ(heard().back(), "Accept");
    key("enter");
    game.Wait(1);
    ASSERT_EQ(game.State()["dialogs"], Json::array()) << "Enter did not accept the terms";
    // Down the grid: every step names a picture, and the grid scrolls on under the ring.
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i) {
        key("down");
        names.push_back(heard().back());
    }
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "the ring stood still";
    EXPECT_EQ(names.front().rfind("Today, ", 0), 0u) << "the puzzle of the day says so: " << names.front();
    key("enter");
    ASSERT_TRUE(game.WaitForScene("Scene Select Dificulty"));
    game.Wait(0.5);
    EXPECT_EQ(heard().back(), "Choose difficulty");
    const auto continueButton = PlayerSession::Centre(game.Named("Continue Button"));
    for (int i = 0; i < 12 && game.Scene() != "Scene Play"; ++i) {
        // Continue is the large button at the bottom: downwards from wherever the ring starts.
        key("down");
        const Json ring = game.Named("Focus Ring");
        if (ring.is_object() && std::abs(PlayerSession::Centre(ring).second - continueButton.second) < 2) key("enter");
    }
    ASSERT_TRUE(game.WaitForScene("Scene Play"));
    game.Wait(8);
    const int pieces = static_cast<int>(game.Pieces().size());
    EXPECT_EQ(game.SolveBoard(), pieces);
    game.Wait(1);
    const Json said = heard();
    const std::string all = said.dump();
    EXPECT_NE(all.find("Piece placed, " + std::to_string(pieces) + " of " + std::to_string(pieces)), std::string::npos)
        << all;
    EXPECT_NE(all.find("Puzzle complete in "), std::string::npos) << all;
    EXPECT_EQ(game.Command("quit")["ok"], true);
}

// Every control of every screen a player meets is at least 48 × 48 dp and 8 dp from the next,
// in portrait and in landscape: the terms, the menu's three views, the settings scrolled
// through, the difficulty screen, the board and the finished board.
TEST_F(AccessibilityExeTest, EveryControlIsAtLeast48DpAnd8DpFromTheNext) {
    for (const char* window : {"540x960", "960x540"}) {
        SCOPED_TRACE(window);
        TestWorld run;
        PlayerSession game(run.dataFolder() / "data", {"--window", window});
        ASSERT_TRUE(game.Running());
        game.Wait(1);
        const double points = std::string(window) == "540x960" ? 540 : 960;
        const double dp = game.State()["window"][0].get<double>() / points;
        std::vector<std::string> faults;
        auto check = [&](const std::string& where) {
            for (const std::string& f : TouchTargetFaults(game.State(), dp)) faults.push_back(where + ": " + f);
        };
        check("terms");
        game.Tap(game.Named("Accept Button"), 1.0);
        for (const char* view : {"Button Discover", "Button Category", "Button My_Puzzles"}) {
            game.OpenView(view);
            check(view);
        }
        game.OpenView("Button Discover");
        game.Tap(game.Named("Button Settings"), 2.0);
        for (int page = 0; page < 4; ++page) {
            check("settings page " + std::to_string(page));
            game.Command(PlayerSession::Line("drag %.1f %.1f %.1f %.1f 20", dp * points / 2, dp * 400, dp * points / 2,
                                             dp * 100));
            game.Wait(0.5);
        }
        game.Command("key back");
        ASSERT_TRUE(game.WaitForScene("Main Menu"));
        game.Wait(1);
        const Json tile = game.Tile(IsPuzzle);
        game.Tap(tile, 1.5);
        ASSERT_TRUE(game.WaitForScene("Scene Select Dificulty"));
        check("difficulty");
        // The size offered first (the strip is not swiped in landscape's small window).
        for (int i = 0; i < 5 && game.Scene() != "Scene Play"; ++i) game.Tap(game.Named("Continue Button"), 0.75);
        ASSERT_TRUE(game.WaitForScene("Scene Play"));
        game.Wait(7);
        check("board");
        game.SolveBoard();
        game.Wait(12);
        check("finished board");
        EXPECT_TRUE(faults.empty()) << [&] {
            std::string all;
            for (const std::string& f : faults) all += "\n  " + f;
            return all;
        }();
        EXPECT_EQ(game.Command("quit")["ok"], true);
    }
}

} // namespace
