// The player's road through the real game: the terms on first start, the menu's categories, a category, a puzzle tile, the
// difficulty screen and a size, the board, a piece home, and Back to the menu, whose tile now
// shows the puzzle's progress. Everything is found by name through the automation channel.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/PlayerSession.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::json;

bool IsTile(const Json& n, bool category) {
    return n.contains("tile") && n["tile"]["category"] == category;
}

TEST(PlayerRoadExeTest, MenuCategoryTileDifficultyBoardAndBackShowsTheProgress) {
    TestWorld world;
    PlayerSession game(world.dataFolder() / "data");
    ASSERT_TRUE(game.Running());
    game.Command("wait 1");
    ASSERT_EQ(game.Scene(), "Main Menu");
    // A first start asks for the terms before anything else; the accepted dialog fades away.
    ASSERT_EQ(game.Command("state")["dialogs"],
              Json::parse(R"([{"name":"TermsAndPrivacyDialog","path":"Canvas/Terms And Privacy Dialog"}])"));
    game.Tap(game.Named("Accept Button"), 1.0);
    ASSERT_EQ(game.Command("state")["dialogs"], Json::array());

    game.Tap(game.Named("Button Category"), 1.0);
    const Json category = game.Find([](const Json& n) { return IsTile(n, true); });
    ASSERT_TRUE(category.is_object()) << "no category tiles";
    game.Tap(category, 1.0);
    // A puzzle tile below the header, its picture loaded because it is on screen.
    const Json tile = game.Find([](const Json& n) { return IsTile(n, false) && n["rect"][1].get<double>() > 150; });
    ASSERT_TRUE(tile.is_object()) << "no puzzle tiles in " << category["tile"].dump();
    EXPECT_EQ(tile["tile"]["categoryName"], category["tile"]["id"]);
    EXPECT_EQ(tile["tile"]["loaded"], true);
    EXPECT_EQ(tile["tile"]["progress"], 0);
    const std::string id = tile["tile"]["id"];
    game.Tap(tile, 1.5);

    ASSERT_EQ(game.Scene(), "Scene Select Dificulty");
    EXPECT_EQ(game.Find([](const Json& n) { return n.contains("difficulty"); })["difficulty"]["face"], "select");
    game.Tap(game.Named("Size 5"), 1.0);
    EXPECT_EQ(game.Find([](const Json& n) { return n.contains("difficulty"); })["difficulty"]["piecesPerSide"], 5);
    game.Tap(game.Named("Continue Button"), 8.0); // the fade, then the drop-down into the trays

    ASSERT_EQ(game.Scene(), "Scene Play");
    const Json piece = game.Find([](const Json& n) {
        if (!n.contains("piece")) return false;
        const Json& p = n["piece"];
        const bool border = p["x"] == 0 || p["y"] == 0 || p["x"] == 4 || p["y"] == 4;
        return border && p["dock"] == true && p["center"][0].get<double>() < 1000.0;
    });
    ASSERT_TRUE(piece.is_object()) << "no border piece waiting on screen";
    const Json& p = piece["piece"];
    char drag[128];
    std::snprintf(drag, sizeof drag, "drag %.1f %.1f %.1f %.1f 20", p["center"][0].get<double>(),
                  p["center"][1].get<double>(), p["home"][0].get<double>(), p["home"][1].get<double>());
    game.Command(drag);
    game.Command("wait 1");

    game.Command("key back");
    game.Command("wait 2");
    ASSERT_EQ(game.Scene(), "Main Menu");
    const Json again = game.Find([&](const Json& n) { return n.contains("tile") && n["tile"]["id"] == id; });
    ASSERT_TRUE(again.is_object()) << "the category view was not restored";
    EXPECT_EQ(again["tile"]["progress"], 4); // 1 of 25 pieces home
    EXPECT_EQ(game.Command("quit")["quit"], true);
    EXPECT_EQ(game.Finish(), 0);
}

} // namespace

namespace {

// A new player finds every category of the catalogue, the last ones by scrolling the grid, and
// one of the newest plays.
TEST(PlayerRoadExeTest, CategoriesOffersNineAndTheLastOnesPlay) {
    TestWorld world;
    PlayerSession game(world.dataFolder() / "data");
    ASSERT_TRUE(game.Running());
    game.AcceptTerms();
    game.OpenView("Button Category");
    std::set<std::string> categories;
    const Json state = game.State();
    for (const Json& n : state["nodes"])
        if (IsTile(n, true)) categories.insert(n["tile"]["id"].get<std::string>());
    EXPECT_EQ(categories.size(), 9u);
    Json winter;
    for (int scroll = 0; scroll < 12 && !winter.is_object(); ++scroll) {
        winter = game.Tile([](const Json& t) { return t["category"] == true && t["id"] == "Winter"; });
        if (winter.is_object()) break;
        game.Command("drag 540 1300 540 700 20"); // a swipe up the grid
        game.Wait(1);
    }
    ASSERT_TRUE(winter.is_object()) << "the Winter tile was not reached by scrolling";
    game.Tap(winter, 1.0);
    const Json tile = game.Tile([](const Json& t) { return t["category"] == false; });
    ASSERT_TRUE(tile.is_object());
    EXPECT_EQ(tile["tile"]["categoryName"], "Winter");
    game.PlayTile(tile, 4);
    EXPECT_EQ(game.State()["puzzle"]["category"], "Winter");
    EXPECT_EQ(game.SolveBoard(), 16);
    EXPECT_EQ(game.Command("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

} // namespace
