// The press cycle of the tween button, driven by real pointer input: when the action runs for each
// delay mode, one action per cycle, the lock after the rising animation, fading in and out, and
// the enabled/disabled state.
#include <gtest/gtest.h>

#include "support/SoundJournal.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/OpenCloseTween.h"
#include "platform/ui/UiImage.h"
#include "shell/MyButtonState.h"
#include "shell/MyTweenButton.h"
#include "support/TestWorld.h"
#include "scenes/MusicAndSounds.h"

using pellamo::MyTweenButton;
using pellamo::PressEventDelay;

namespace {

constexpr float kX = 540, kY = 960; // the button's centre on screen

class MyTweenButtonTest : public WorldTest {
protected:
    // A 200 × 200 button in the middle of the screen whose press tween sinks and rises in 0.1 s.
    void SetUp() override {
        world.BuildScene([](platform::Scene& scene) {
            scene.CreateRoot("Canvas").AddComponent<platform::Canvas>();
            pellamo::AddMusicAndSounds(scene);
        });
        platform::Node& node = world.scenes().ActiveScene().FindRoot("Canvas")->AddChild("Button");
        node.SetSizeDelta({200, 200});
        node.SetPosition({kX, TestWorld::kWindowHeight - kY, 0});
        node.AddComponent<platform::UiImage>();
        tween = &node.AddComponent<platform::OpenCloseTween>();
        tween->openPose.scale = {0.9f, 0.9f, 1};
        tween->openDuration = tween->closeDuration = 0.1f;
        rose = tween->onClosed.Subscribe([this] { roseAt = platform::Time::time(); });
        button = &node.AddComponent<MyTweenButton>();
        button->soundId = "Button";
        button->m_OnClick.push_back([this] { ++clicks; });
        world.RunFrames(1); // Start
    }
    void Tap() { world.Tap(0, kX, kY); }
    // Runs frames until the rising animation has ended and `seconds` more passed.
    void RunUntilRisenPlus(double seconds) {
        roseAt = -1;
        for (int i = 0; i < 120 && roseAt < 0; ++i) world.RunFrames(1);
        ASSERT_GE(roseAt, 0) << "the rising animation never ended";
        while (platform::Time::time() < roseAt + seconds) world.RunFrames(1);
    }

    platform::OpenCloseTween* tween = nullptr;
    MyTweenButton* button = nullptr;
    int clicks = 0;
    double roseAt = -1;
    platform::Subscription rose;
};

TEST_F(MyTweenButtonTest, AQuickTapFiresWhenTheButtonHasSunkAndADoubleTapFiresOnce) {
    Tap();
    EXPECT_EQ(clicks, 0); // clicked before the sinking animation ended: the action waits for it
    EXPECT_TRUE(button->pressDelayed);
    EXPECT_LT(button->node().localScale().x, 1.0f);
    world.RunFor(0.1);
    EXPECT_EQ(clicks, 1);
    Tap(); // the second tap of the double tap, while the button rises
    RunUntilRisenPlus(0.0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(testsupport::SoundCount("Button"), 1); // an ignored press is silent
    EXPECT_FLOAT_EQ(button->node().localScale().x, 1.0f);
}

TEST_F(MyTweenButtonTest, TheNextPressIsAcceptedHalfASecondAfterTheRisingAnimation) {
    Tap();
    RunUntilRisenPlus(0.4);
    Tap(); // still locked
    RunUntilRisenPlus(0.55);
    EXPECT_EQ(clicks, 1);
    Tap();
    world.RunFor(0.15);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(testsupport::SoundCount("Button"), 2);
}

TEST_F(MyTweenButtonTest, AHeldPressFiresAtTheClickWhenTheButtonHasAlreadySunk) {
    world.Press(0, kX, kY);
    world.RunFor(0.2);
    EXPECT_EQ(button->animationState, pellamo::AnimationState::introPlayed);
    EXPECT_FLOAT_EQ(button->node().localScale().x, 0.9f); // stays down while held
    world.Release(0);
    EXPECT_EQ(clicks, 1);
    RunUntilRisenPlus(0.0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MyTweenButtonTest, OnExitTweenTheActionRunsWhenTheButtonHasRisenAfterTheFingerLifted) {
    button->pressEventDelay = PressEventDelay::invokeOnExitTween;
    world.Press(0, kX, kY);
    world.RunFor(0.2);
    world.Release(0);
    EXPECT_EQ(clicks, 0);
    RunUntilRisenPlus(0.0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MyTweenButtonTest, OnPointerDownImmediatelyFiresAtThePressAndALeavingFingerRaisesTheButton) {
    button->pressEventKind = pellamo::PressEventKind::eventOnPointerDown;
    button->pressEventDelay = PressEventDelay::invokeImmediately;
    world.Press(0, kX, kY);
    EXPECT_EQ(clicks, 1);
    world.RunFor(0.2);
    world.MoveTo(0, kX + 400, kY); // off the button: it comes back up although still held
    RunUntilRisenPlus(0.0);
    EXPECT_FALSE(button->IsPointerDown());
    EXPECT_FLOAT_EQ(button->node().localScale().x, 1.0f);
    world.Release(0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MyTweenButtonTest, SetVisibleFadesOutThenHidesAndAskingForTheCurrentStateDoesNothing) {
    auto* group = button->node().GetComponent<platform::CanvasGroup>();
    button->SetVisible(true);
    EXPECT_EQ(button->RunningSequenceCount(), 0);
    button->SetVisible(false);
    group = button->node().GetComponent<platform::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    world.RunFor(0.1);
    EXPECT_NEAR(group->alpha, 0.5f, 0.1f);
    EXPECT_TRUE(button->node().activeSelf());
    world.RunFor(0.12);
    EXPECT_FALSE(button->node().activeSelf());
    EXPECT_FALSE(button->Visible());

    button->SetVisible(true, true);
    EXPECT_TRUE(button->node().activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(MyTweenButtonTest, AButtonStartingHiddenAndADisabledButtonIgnoreTaps) {
    auto& state = button->node().AddComponent<pellamo::MyButtonState>();
    state.buttonImage = button->node().GetComponent<platform::UiImage>();
    state.imageEnabled.rect = {0, 0, 10, 10};
    state.imageDisabled.rect = {0, 0, 20, 20};
    state.myTweenButton = button;
    state.buttonEnabledOnStart = false;
    world.RunFrames(1);
    EXPECT_FALSE(state.IsButtonEnabled());
    EXPECT_FLOAT_EQ(state.buttonImage->sprite.rect.w, 20.0f);
    Tap();
    world.RunFor(0.3);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(button->node().localScale().x, 1.0f);
    state.SetIsButtonEnabled(true);
    EXPECT_FLOAT_EQ(state.buttonImage->sprite.rect.w, 10.0f);
    Tap();
    world.RunFor(0.15);
    EXPECT_EQ(clicks, 1);

    platform::Node& hidden = button->node().parent()->AddChild("Hidden Button");
    hidden.AddComponent<MyTweenButton>().startVisible = false;
    world.RunFrames(1);
    EXPECT_FALSE(hidden.activeSelf());
}

} // namespace
