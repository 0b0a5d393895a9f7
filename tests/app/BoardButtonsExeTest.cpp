// The board's buttons in the real game, reached from the menu by taps: the hint button takes a
// tap while it is disabled, during the drop-down and after the last piece; the first board names
// its buttons, a long press names one without pressing it, and a later board stays uncluttered.
#include <gtest/gtest.h>

#include <map>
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

    // Nor does the last of them landing once the board is in play; the first piece home does.
    game.Wait(3.0);
    ASSERT_EQ(HintButton(game), Json::parse(R"({"enabled":true,"selected":true})"));
    ASSERT_TRUE(game.SolveBoard(4));
    for (int i = 0; i < 30 && HintButton(game)["enabled"] == true; ++i) game.Wait(0.1);
    ASSERT_EQ(HintButton(game)["enabled"], false) << "the finished board still enables the hint button";
    ASSERT_EQ(HintButton(game)["selected"], false);
    // While the finish is celebrated a tap anywhere ends the celebration; after it, the
    // disabled button still answers a tap.
    game.Command("key back");
    game.Wait(0.5);
    ASSERT_EQ(HintButton(game)["enabled"], false);
    game.TapNamed("Hint Button", 0.3);
    EXPECT_EQ(HintButton(game)["selected"], true);
    EXPECT_TRUE(game.Quit());
}

// The top-bar buttons' names showing now, by token.
std::map<std::string, std::string> NamesShown(RoadGame& game) {
    std::map<std::string, std::string> shown;
    const Json state = game.Command("state");
    for (const Json& n : state["nodes"]) {
        const std::string path = n["path"];
        if (path.starts_with("Canvas/Name Tag ") && path.find("/Pill/") != std::string::npos && n.contains("text"))
            shown[n["name"]] = n["text"];
    }
    return shown;
}

TEST(BoardButtonsExeTest, FirstBoardNamesItsButtonsOnceAndALongPressNamesOneWithoutPressingIt) {
    TestWorld world;
    {
        RoadGame game(world.dataFolder(), "err1.txt");
        ASSERT_TRUE(game.Running());
        game.AcceptTerms();
        ASSERT_FALSE(game.OpenPuzzle(0, 4).empty());
        game.TapNamed("Continue Button", 1.0);
        ASSERT_EQ(game.Scene(), "Scene Play");
        const std::map<std::string, std::string> expected{{"Board_Clear_Loose", "Tidy loose pieces"},
                                                          {"Board_Edge_Pieces", "Edge pieces only"},
                                                          {"Hint_Image_Label", "Hint picture"},
                                                          {"Board_Sort_Trays", "Sort pieces"},
                                                          {"Board_Save_Leave", "Save and leave"}};
        EXPECT_EQ(NamesShown(game), expected);
        game.Wait(6.0);
        EXPECT_TRUE(NamesShown(game).empty()) << "the names did not fade";

        // A long press on "Save and leave" names it and stays on the board.
        const Json leave = game.Named("Save And Leave");
        ASSERT_TRUE(leave.is_object());
        const Json& r = leave["rect"];
        const std::string at =
            RoadGame::Point(r[0].get<double>() + r[2].get<double>() / 2, r[1].get<double>() + r[3].get<double>() / 2);
        game.Command("down -1 " + at);
        game.Wait(0.8);
        EXPECT_EQ(NamesShown(game), (std::map<std::string, std::string>{{"Board_Save_Leave", "Save and leave"}}));
        game.Command("up -1 " + at);
        game.Wait(1.0);
        EXPECT_EQ(game.Scene(), "Scene Play") << "the long press also pressed the button";
        EXPECT_EQ(NamesShown(game).size(), 1u) << "the name went as the finger lifted";
        game.Wait(2.0);
        EXPECT_TRUE(NamesShown(game).empty());
        // A short tap still leaves.
        game.Tap(leave, 2.0);
        EXPECT_EQ(game.Scene(), "Main Menu");
        ASSERT_TRUE(game.Quit());
    }
    RoadGame again(world.dataFolder(), "err2.txt");
    again.Wait(1.0);
    ASSERT_FALSE(again.OpenPuzzle(1, 4).empty());
    again.TapNamed("Continue Button", 1.0);
    ASSERT_EQ(again.Scene(), "Scene Play");
    EXPECT_TRUE(NamesShown(again).empty()) << "a later board named its buttons again";
    EXPECT_TRUE(again.Quit());
}

} // namespace
