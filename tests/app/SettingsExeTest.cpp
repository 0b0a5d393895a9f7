// The settings screen's switches in the real game: each choice, made alone by a tap, is still
// there after a quit and a fresh start on the same data folder.
#include <gtest/gtest.h>

#include <string>

#include "app/RoadGame.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::json;

// The `toggle` state of the switch called `name` on the settings screen.
Json SwitchState(RoadGame& game, const std::string& name) {
    const Json node = game.Named(name);
    return node.is_object() ? node["toggle"] : Json();
}

TEST(SettingsExeTest, EachSwitchTurnedOffAloneStaysOffAfterARestart) {
    // One switch per run: a switch that saves the preference file would carry an unsaved one along.
    for (const char* name : {"Sound Toggle", "Music Toggle", "Hint Image Toggle"}) {
        SCOPED_TRACE(name);
        TestWorld world;
        {
            RoadGame game(world.dataFolder(), "err1.txt");
            ASSERT_TRUE(game.Running());
            game.AcceptTerms();
            game.TapNamed("Button Settings", 2.0);
            ASSERT_EQ(game.Scene(), "Scene Settings");
            ASSERT_EQ(SwitchState(game, name), true);
            game.TapNamed(name, 1.0);
            ASSERT_EQ(SwitchState(game, name), false);
            ASSERT_TRUE(game.Quit());
        }
        RoadGame again(world.dataFolder(), "err2.txt");
        again.Wait(1.0);
        again.TapNamed("Button Settings", 2.0);
        ASSERT_EQ(again.Scene(), "Scene Settings");
        EXPECT_EQ(SwitchState(again, name), false);
        for (const char* other : {"Sound Toggle", "Music Toggle", "Hint Image Toggle"}) {
            if (std::string(other) == name) continue;
            EXPECT_EQ(SwitchState(again, other), true) << other;
        }
        EXPECT_TRUE(again.Quit());
    }
}

} // namespace
