// MakeTweenButton on the buttons scenes already build (a Button with a ClickAction): the action
// moves to the tween button and runs once per tap, whether applied while building or later.
#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/OpenCloseTween.h"
#include "platform/ui/UiImage.h"
#include "scenes/ClickAction.h"
#include "scenes/TweenButtons.h"
#include "shell/MyTweenButton.h"
#include "support/TestWorld.h"

namespace {

class TweenButtonsTest : public WorldTest {
protected:
    // A plain scene button at the middle of the screen whose ClickAction counts.
    platform::Node& PlainButton(platform::Node& canvas) {
        platform::Node& node = canvas.AddChild("Play Button");
        node.SetSizeDelta({300, 150});
        node.SetLocalScale({1.2f, 1.2f, 1});
        node.AddComponent<platform::UiImage>();
        node.AddComponent<platform::Button>();
        node.AddComponent<pellamo::ClickAction>().action = [this] { ++clicks; };
        return node;
    }
    void TapTwiceAndSettle() {
        world.Tap(0, 540, 960);
        world.RunFrames(3);
        world.Tap(0, 540, 960);
        world.RunFor(1.0);
    }
    int clicks = 0;
};

TEST_F(TweenButtonsTest, ABuiltButtonTakesOverItsClickActionAndADoubleTapRunsItOnce) {
    platform::Node* button = nullptr;
    world.BuildScene([&](platform::Scene& scene) {
        platform::Node& canvas = scene.CreateRoot("Canvas");
        canvas.AddComponent<platform::Canvas>();
        button = &PlainButton(canvas);
        pellamo::MakeTweenButton(*button);
    });
    world.RunFrames(1);
    EXPECT_EQ(button->GetComponent<platform::Button>(), nullptr);
    EXPECT_EQ(button->GetComponent<pellamo::ClickAction>(), nullptr);
    TapTwiceAndSettle();
    EXPECT_EQ(clicks, 1);
    // The press sinks from the element's own scale and comes back to it.
    const auto* tween = button->GetComponent<platform::OpenCloseTween>();
    EXPECT_FLOAT_EQ(tween->openPose.scale.x, 1.2f * 0.9f);
    EXPECT_FLOAT_EQ(button->localScale().x, 1.2f);
}

TEST_F(TweenButtonsTest, AppliedToALiveButtonTheOldClickStopsAtOnceAndAGivenActionReplacesIt) {
    platform::Node* button = nullptr;
    world.BuildScene([&](platform::Scene& scene) {
        platform::Node& canvas = scene.CreateRoot("Canvas");
        canvas.AddComponent<platform::Canvas>();
        button = &PlainButton(canvas);
    });
    world.RunFrames(1);
    int replaced = 0;
    auto& tweenButton = pellamo::MakeTweenButton(*button, [&] { ++replaced; });
    EXPECT_EQ(tweenButton.soundId, "Button");
    world.RunFrames(1);
    TapTwiceAndSettle();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(replaced, 1);
}

} // namespace
