// A button's name tag under real pointer input: a tap presses the button and shows no name, a
// long press shows the name without pressing, a finger that slides off first shows nothing, and
// a hidden button shows no name when asked.
#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/OpenCloseTween.h"
#include "platform/ui/UiImage.h"
#include "scenes/MusicAndSounds.h"
#include "shell/ButtonNameTag.h"
#include "shell/MyTweenButton.h"
#include "support/TestWorld.h"

namespace {

constexpr float kX = 540, kY = 960; // the button's centre on screen

class ButtonNameTagTest : public WorldTest {
protected:
    // A 200 × 200 tween button in the middle of the screen, its name on the canvas beside it.
    void SetUp() override {
        world.BuildScene([](platform::Scene& scene) {
            scene.CreateRoot("Canvas").AddComponent<platform::Canvas>();
            pellamo::AddMusicAndSounds(scene);
        });
        platform::Node& canvas = *world.scenes().ActiveScene().FindRoot("Canvas");
        platform::Node& node = canvas.AddChild("Button");
        node.SetSizeDelta({200, 200});
        node.SetPosition({kX, TestWorld::kWindowHeight - kY, 0});
        node.AddComponent<platform::UiImage>();
        auto& tween = node.AddComponent<platform::OpenCloseTween>();
        tween.openPose.scale = {0.9f, 0.9f, 1};
        tween.openDuration = tween.closeDuration = 0.1f;
        auto& button = node.AddComponent<pellamo::MyTweenButton>();
        button.m_OnClick.push_back([this] { ++clicks; });
        label = &canvas.AddChild("Name");
        label->AddComponent<platform::UiImage>().raycastTarget = false;
        tag = &node.AddComponent<pellamo::ButtonNameTag>();
        tag->label = label;
        world.RunFrames(1); // Start
    }

    platform::Node* label = nullptr;
    pellamo::ButtonNameTag* tag = nullptr;
    int clicks = 0;
};

TEST_F(ButtonNameTagTest, ATapPressesAndALongPressNamesWithoutPressing) {
    ASSERT_FALSE(label->activeSelf());
    world.Tap(0, kX, kY);
    world.RunFor(1.0);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(tag->Showing());

    world.Press(0, kX, kY);
    world.RunFor(0.7);
    EXPECT_TRUE(tag->Showing());
    world.RunFor(3.0); // held: the name stays however long
    EXPECT_TRUE(tag->Showing());
    world.Release(0);
    world.RunFor(1.0);
    EXPECT_EQ(clicks, 1) << "the long press pressed the button";
    EXPECT_TRUE(tag->Showing()); // it lingers after the lift
    world.RunFor(1.0);
    EXPECT_FALSE(tag->Showing());
    EXPECT_FALSE(label->activeSelf());
}

TEST_F(ButtonNameTagTest, AFingerSlidingOffBeforeTheLongPressShowsNothing) {
    world.Press(0, kX, kY);
    world.RunFor(0.2);
    world.DragTo(0, kX + 400, kY, 5);
    world.RunFor(1.0);
    EXPECT_FALSE(tag->Showing());
    world.Release(0);
    world.RunFor(0.5);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonNameTagTest, AHiddenButtonShowsNoNameAndHidingOneTakesItsNameAlong) {
    tag->Show(5.0f);
    world.RunFor(0.5);
    ASSERT_TRUE(tag->Showing());
    tag->node().SetActive(false);
    EXPECT_FALSE(label->activeSelf());
    tag->Show(5.0f);
    world.RunFor(0.5);
    EXPECT_FALSE(label->activeSelf());
}

} // namespace
