// The board's buttons in the real game, reached from the menu by taps: the hint button takes a
// tap while it is disabled, during the drop-down and after the last piece.
#include <gtest/gtest.h>

#include <string>

#include "app/RoadGame.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::json;

Json HintButton(RoadGame& game) {
    const Json node = game.Named("Hint Button");
    return node.is_object() ? node["boardButton"] : Json();
}

TEST(BoardButtonsExeTest, HintButtonSwitchesTheHintWhileDisabled) {
    TestWorld world;
    RoadGame game(world.dataFolder());
    ASSERT_TRUE(game.Running());
    game.AcceptTerms();
    ASSERT_FALSE(game.OpenPuzzle(0, 4).empty());
    game.TapNamed("Continue Button", 1.0);
    ASSERT_EQ(game.Scene(), "Scene Play");
    game.Wait(1.0);
    // The pieces are dropping into the trays: the button is greyed out, yet a tap shows the hint.
    ASSERT_EQ(HintButton(game), Json::parse(R"({"enabled":false,"selected":false})"));
    game.TapNamed("Hint Button", 0.3);
    EXPECT_EQ(HintButton(game)["selected"], true);
    EXPECT_TRUE(game.Named("Hint Backdrop").is_object()) << "the hint picture is not fading in";
    // The pieces landing in the trays meanwhile do not switch it off again.
    game.Wait(0.5);
    EXPECT_EQ(HintButton(game), Json::parse(R"({"enabled":false,"selected":true})"));
    EXPECT_TRUE(game.Named("Hint Backdrop").is_object());

    game.Wait(3.0);
    ASSERT_TRUE(game.SolveBoard(4));
    for (int i = 0; i < 30 && HintButton(game)["enabled"] == true; ++i) game.Wait(0.1);
    ASSERT_EQ(HintButton(game)["enabled"], false) << "the finished board still enables the hint button";
    ASSERT_EQ(HintButton(game)["selected"], false);
    game.TapNamed("Hint Button", 0.3);
    EXPECT_EQ(HintButton(game)["selected"], true);
    EXPECT_TRUE(game.Quit());
}

} // namespace
