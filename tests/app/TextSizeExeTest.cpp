// The text size in the real game, from the first screen: a player accepts the terms by a tap,
// opens the settings, scrolls to the accessibility card, taps "150 %", and every caption grows at
// once, on the settings screen and back on the menu, and stays so after a restart.
#include <gtest/gtest.h>

#include <string>

#include "app/PlayerSession.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::json;

double FontSize(PlayerSession& game, const std::string& name) {
    const Json node = game.Named(name);
    return node.is_object() ? node.value("fontSize", 0.0) : 0.0;
}

TEST(TextSizeExeTest, TappingTheLargestPillGrowsEveryCaptionAtOnceAndForTheNextStart) {
    TestWorld world;
    double menuCaption = 0;
    {
        PlayerSession game(world.dataFolder() / "data", {"--lang", "de"});
        ASSERT_TRUE(game.Running());
        game.Wait(1);
        game.AcceptTerms();
        menuCaption = FontSize(game, "Category");
        ASSERT_GT(menuCaption, 0) << "the menu's large button shows its caption";
        game.Tap(game.Named("Button Settings"), 2.0);
        ASSERT_EQ(game.Scene(), "Scene Settings");
        const double rowHeight = game.Named("Text Size Row")["rect"][3].get<double>();
        const double musicCaption = FontSize(game, "Music_Label");
        for (int i = 0; i < 10; ++i) {
            const double y = PlayerSession::Centre(game.Named("Text Size 150")).second;
            if (y > 200 && y < 800) break;
            game.Command("drag 270 800 270 300 20");
            game.Wait(0.5);
        }
        game.Tap(game.Named("Text Size 150"), 0.5);
        EXPECT_EQ(game.Named("Text Size Row")["textScale"], 150);
        // The settings screen lays out again at once: its captions grow, the row makes room.
        EXPECT_NEAR(FontSize(game, "Music_Label"), musicCaption * 1.5, 1.0);
        EXPECT_GT(game.Named("Text Size Row")["rect"][3].get<double>(), rowHeight);
        game.Command("key back");
        ASSERT_TRUE(game.WaitForScene("Main Menu"));
        game.Wait(1);
        EXPECT_NEAR(FontSize(game, "Category"), menuCaption * 1.5, 1.0);
        EXPECT_EQ(game.Command("quit")["ok"], true);
        EXPECT_EQ(game.Finish(), 0);
    }
    PlayerSession again(world.dataFolder() / "data", {"--lang", "de"});
    again.Wait(1);
    EXPECT_NEAR(FontSize(again, "Category"), menuCaption * 1.5, 1.0) << "the size is kept";
    EXPECT_EQ(again.Command("quit")["ok"], true);
}

} // namespace
