// The accessibility switches in the real game, from the first screen: a player accepts the terms
// by a tap, opens the settings, scrolls to the accessibility card, turns a switch on by a tap,
// goes back by the Back key and plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/PlayerSession.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::json;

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

} // namespace
