// The main menu scene keeps its first-scene duties: the run counters, and Back twice quits.
#include <gtest/gtest.h>

#include "scenes/SceneRegistry.h"
#include "support/TestWorld.h"

TEST(MainMenuSceneTest, BackTwiceQuicklyQuits) {
    TestWorld world;
    pellamo::RegisterScenes(world.scenes());
    world.scenes().LoadSceneImmediate("Main Menu");
    world.RunFor(0.6);
    world.PressBack();
    world.RunFor(0.2);
    world.PressBack();
    EXPECT_TRUE(world.LogContains("QuitOnDoubleBackKey: quit"));
}
