// Faded scene switches, scene names and the ad notifications of scene loads.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "shell/AdNotifications.h"
#include "shell/SceneLoader.h"
#include "shell/Transition.h"
#include "shell/ShellTestScenes.h"

using pellamo::SceneLoader;
using pellamo::Scenes;
using pellamo::Transition;

namespace {

// SetUp enters the main menu through the scene manager and not through SceneLoader, so the list of
// ad notifications is still empty when a test begins.
class SceneFlowTest : public WorldTest {
protected:
    void SetUp() override {
        shelltest::RegisterEmptyScenes(world);
        world.scenes().LoadSceneImmediate("Main Menu");
        world.RunFrames(1);
    }
    std::string Active() { return world.scenes().ActiveSceneName(); }
};

TEST_F(SceneFlowTest, FadedSwitchCoversInAThirdOfASecondAndRevealsInSevenTenths) {
    SceneLoader::LoadScene(Scenes::PuzzlePlay);
    ASSERT_TRUE(Transition::IsRunning());
    // The overlay has to outlive the scene it covers, so it hangs in the persistent scene, which a
    // load does not clear.
    EXPECT_EQ(Transition::OverlayRoot()->scene(), &world.scenes().PersistentScene());

    int coverFrames = 0;
    float lastAlpha = 0.0f;
    // Alpha is read before each frame, so after the loop lastAlpha holds the value from just
    // before the new scene appeared. The limit of 100 frames ends the loop if the switch never
    // happens.
    while (Active() == "Main Menu" && coverFrames < 100) {
        EXPECT_GE(Transition::OverlayAlpha(), lastAlpha) << "the cover only grows";
        lastAlpha = Transition::OverlayAlpha();
        world.RunFrames(1);
        ++coverFrames;
    }
    ASSERT_EQ(Active(), "Scene Play");
    // 0.3 s at 1/60 s is 18 frames, plus the covered frame before the load and the load itself.
    EXPECT_NEAR(coverFrames * TestWorld::kFrameStep, 0.3, 3.5 * TestWorld::kFrameStep);
    EXPECT_FLOAT_EQ(lastAlpha, 1.0f);

    int revealFrames = 0;
    while (Transition::IsRunning() && revealFrames < 200) {
        world.RunFrames(1);
        ++revealFrames;
    }
    EXPECT_FALSE(Transition::IsRunning());
    // 0.7 s is 42 frames, and the tolerance of 3.5 frames accepts 39 to 45.
    EXPECT_NEAR(revealFrames * TestWorld::kFrameStep, 0.7, 3.5 * TestWorld::kFrameStep);
    // The overlay root leaves the persistent scene a frame after the transition reports its end.
    world.RunFrames(1);
    EXPECT_EQ(world.scenes().PersistentScene().roots().size(), 0u) << "the overlay root is gone";
}

TEST_F(SceneFlowTest, HalfwayThroughTheRevealTheOverlayIsPartlyTransparent) {
    SceneLoader::LoadScene(Scenes::Settings);
    // The full cover of 0.3 s, half of the 0.7 s reveal, and two frames for the covered frame and
    // the load.
    world.RunFor(0.3 + 0.35 + 2 * TestWorld::kFrameStep);
    EXPECT_EQ(Active(), "Scene Settings");
    EXPECT_NEAR(Transition::OverlayAlpha(), 0.5f, 0.1f);
}

TEST_F(SceneFlowTest, ASecondSwitchDuringAFadeIsIgnored) {
    SceneLoader::LoadScene(Scenes::PuzzlePlay);
    // Still inside the 0.3 s cover, so the old scene is active when the second request comes.
    world.RunFor(0.1);
    const auto firstRoot = Transition::OverlayRoot();
    SceneLoader::LoadScene(Scenes::Settings);
    // The same root shows that the running fade was neither restarted nor replaced.
    EXPECT_EQ(Transition::OverlayRoot(), firstRoot);
    // Cover and reveal take about 1.0 s together, which leaves 0.2 s for the extra frames.
    world.RunFor(1.2);
    EXPECT_EQ(Active(), "Scene Play");
    EXPECT_FALSE(Transition::IsRunning());
    SceneLoader::LoadScene(Scenes::Settings); // accepted once the first switch is over
    world.RunFor(1.2);
    EXPECT_EQ(Active(), "Scene Settings");
}

TEST_F(SceneFlowTest, OnlyTheMainMenuLoadPostsAnAdNotification) {
    for (Scenes scene : {Scenes::PuzzlePlay, Scenes::SelectDifficulty, Scenes::Settings}) {
        SceneLoader::LoadSceneInstant(scene);
        world.RunFrames(1);
        EXPECT_EQ(Active(), SceneLoader::GetSceneName(scene));
    }
    EXPECT_TRUE(pellamo::AdNotifications::Posted().empty());
    // Same call as in the loop above, so the notification depends on the target scene and not on
    // the way it is loaded.
    SceneLoader::LoadSceneInstant(Scenes::MainMenu);
    world.RunFrames(1);
    EXPECT_EQ(Active(), "Main Menu");
    EXPECT_EQ(pellamo::AdNotifications::Posted(), std::vector<int>{0});
}

TEST_F(SceneFlowTest, LevelMenuHasNoSceneTheFadeRunsAndTheSceneStays) {
    // "Unknown" is not among the registered scenes, so the fade has nothing to switch to and the
    // main menu stays.
    EXPECT_EQ(SceneLoader::GetSceneName(Scenes::LevelMenu), "Unknown");
    EXPECT_TRUE(world.LogContains("GetSceneName: LevelMenu"));
    SceneLoader::LoadScene(Scenes::LevelMenu);
    world.RunFor(1.2);
    EXPECT_FALSE(Transition::IsRunning());
    EXPECT_EQ(Active(), "Main Menu");
    // An entry is posted even though the scene did not change.
    EXPECT_EQ(pellamo::AdNotifications::Posted(), std::vector<int>{1});
}

TEST_F(SceneFlowTest, SceneLoaderInstanceUsesItsSceneAndTheFirstBackgroundStays) {
    auto first = std::make_shared<platform::Texture>();
    auto second = std::make_shared<platform::Texture>();
    auto& root = world.scenes().ActiveScene().CreateRoot("Loaders");
    auto& a = root.AddComponent<SceneLoader>();
    a.bgTexture = first;
    a.scene = Scenes::SelectDifficulty;
    // The first loader gets a frame before the second exists, so the order in which they claim the
    // shared background is fixed.
    world.RunFrames(1);
    auto& b = root.AddChild("Second").AddComponent<SceneLoader>();
    b.bgTexture = second;
    world.RunFrames(2);
    EXPECT_EQ(SceneLoader::SharedBackground(), first);
    a.LoadScene();
    world.RunFor(1.2);
    // This spelling is the registered scene name. Change it here, in the registration and in
    // SceneLoader together or not at all.
    EXPECT_EQ(Active(), "Scene Select Dificulty");
}

} // namespace
