// The stand-in main menu: its one button takes the player to the board through the faded switch.
#include <gtest/gtest.h>

#include "scenes/SceneRegistry.h"
#include "support/TestWorld.h"

TEST(MainMenuSceneTest, PlayButtonOpensTheBoard) {
    TestWorld world;
    pellamo::RegisterScenes(world.scenes());
    world.scenes().LoadSceneImmediate("Main Menu");
    world.RunFrames(2);
    world.Tap(-1, 540, 960); // the button sits in the middle of the 1080 x 1920 screen
    world.RunFor(0.2);
    EXPECT_EQ(world.scenes().ActiveSceneName(), "Main Menu"); // still covering
    world.RunFor(1.0);
    EXPECT_EQ(world.scenes().ActiveSceneName(), "Scene Play");
}
