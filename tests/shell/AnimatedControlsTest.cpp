// The smaller animated controls: the text pop-in curves and their animation, the delayed tween,
// the toggle looks and sound, the delayed scroll view and the guarded click handler.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/SoundJournal.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/OpenCloseTween.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"
#include "shell/MyClickEventHandler.h"
#include "shell/MyTextAnimation.h"
#include "shell/MyToggle.h"
#include "shell/ScrollRectEnableDelay.h"
#include "shell/TweenWhenShownDelay.h"
#include "support/TestWorld.h"
#include "scenes/MusicAndSounds.h"

using pellamo::AnimationType;
using pellamo::MyTextAnimation;

namespace {

// Gives each test a new scene with one canvas. The sound node is part of it because several tests
// count the sounds played.
class AnimatedControlsTest : public WorldTest {
protected:
    void SetUp() override {
        world.BuildScene([this](platform::Scene& scene) {
            canvas = &scene.CreateRoot("Canvas");
            canvas->AddComponent<platform::Canvas>();
            pellamo::AddMusicAndSounds(scene);
        });
    }
    // Adds a 200 × 200 child to the canvas. The scene tree owns the node, so the reference is good
    // for as long as the node stays in the tree.
    platform::Node& Element(const std::string& name) {
        platform::Node& n = canvas->AddChild(name);
        n.SetSizeDelta({200, 200});
        return n;
    }
    platform::Node* canvas = nullptr;
};

// Samples each curve at its start, middle and end. The middle value is what tells the curves
// apart, apart from Linear and EaseInOut, which share 0.5.
TEST(MyTextAnimationCurveTest, EveryCurveRunsFromNothingToTheFullScale) {
    struct Case {
        AnimationType type;
        float half; // factor at p = 0.5
    };
    // Works out to about 0.680: the inner sum is 2.5 * 0.125 + 0.2 = 0.5125, the sine of 0.805 is
    // about 0.721, and 0.5 * (0.5 * 0.721 + 1) gives the result. Here 0.125 is 0.5 cubed.
    const float spring = 0.5f * (0.5f * std::sin(3.14159265f * 0.5f * (2.5f * 0.125f + 0.2f)) + 1.0f);
    // The elastic middle value is about 1.022, since 2^-5 times a sine of about 0.707 adds 0.022
    // to 1. It is thus already past full size half-way, while Overshoot is still negative there.
    for (const Case& c : {Case{AnimationType::Spring, spring}, Case{AnimationType::Linear, 0.5f},
                          Case{AnimationType::EaseOut, 0.75f}, Case{AnimationType::EaseIn, 0.25f},
                          Case{AnimationType::EaseInOut, 0.5f}, Case{AnimationType::Overshoot, -0.0877f},
                          Case{AnimationType::Elastic, std::pow(2.0f, -5.0f) * std::sin(-20.420353f * 1.5f) + 1.0f}}) {
        EXPECT_NEAR(MyTextAnimation::Factor(c.type, 0.0f), 0.0f, 1e-4f) << int(c.type);
        EXPECT_NEAR(MyTextAnimation::Factor(c.type, 0.5f), c.half, 1e-3f) << int(c.type);
        EXPECT_NEAR(MyTextAnimation::Factor(c.type, 1.0f), 1.0f, 1e-3f) << int(c.type);
    }
    // Overshoot dips below zero until p ≈ 0.63, then rises to exactly 1.
    EXPECT_LT(MyTextAnimation::Factor(AnimationType::Overshoot, 0.62f), 0.0f);
    EXPECT_GT(MyTextAnimation::Factor(AnimationType::Overshoot, 0.64f), 0.0f);
    // EaseInOut's two halves meet.
    EXPECT_NEAR(MyTextAnimation::Factor(AnimationType::EaseInOut, 0.4999f),
                MyTextAnimation::Factor(AnimationType::EaseInOut, 0.5f), 1e-3f);
}

TEST_F(AnimatedControlsTest, TheTextWaitsAtScaleZeroThenGrowsToExactlyItsInitialScale) {
    platform::Node& label = Element("Title");
    // Set before the component is added, which takes this scale as its target and at once shrinks
    // the label to zero. A scale of 2 also tells a return to the label's own size from a return to
    // 1.
    label.SetLocalScale({2, 2, 1});
    auto& animation = label.AddComponent<MyTextAnimation>();
    // These fields are set after the component has already zeroed the scale and still count,
    // because the wait and the growth run in later frames.
    animation.animationType = AnimationType::Overshoot;
    animation.delay = 0.5f;
    animation.duration = 1.0f;
    EXPECT_EQ(label.localScale().x, 0.0f);
    world.RunFor(0.45);
    EXPECT_EQ(label.localScale().x, 0.0f);
    float lowest = 0.0f;
    // The 100 frames must outlast the 0.05 s left of the delay and the 1 s of growth. The scale is
    // sampled in every frame because the dip is passing.
    for (int i = 0; i < 100; ++i) {
        world.RunFrames(1);
        lowest = std::min(lowest, label.localScale().x);
    }
    EXPECT_LT(lowest, 0.0f); // the overshoot curve dips first
    // Compared exactly, not nearly: the animation has to end on the initial scale itself, or
    // replays could drift. The finished sequence must also be dropped from the count.
    EXPECT_EQ(label.localScale(), (platform::Vector3{2, 2, 1}));
    EXPECT_EQ(animation.RunningSequenceCount(), 0);

    animation.PlayAnimation(); // replays from nothing
    EXPECT_EQ(label.localScale().x, 0.0f);
    EXPECT_EQ(animation.RunningSequenceCount(), 1);
}

TEST_F(AnimatedControlsTest, TweenWhenShownHidesAndShrinksThenOpensAfterTheDelayAndRepeats) {
    platform::Node& badge = Element("Badge");
    auto& image = badge.AddComponent<platform::UiImage>();
    // Kept inactive while the parts are added and set up, so that the later activation starts the
    // whole sequence with its final settings.
    badge.SetActive(false);
    auto& tween = badge.AddComponent<platform::OpenCloseTween>();
    tween.closedPose.scale = {0.5f, 0.5f, 1};
    tween.openDuration = 0.2f;
    int opened = 0;
    platform::Subscription sub = tween.onOpened.Subscribe([&] { ++opened; });
    auto& shown = badge.AddComponent<pellamo::TweenWhenShownDelay>();
    shown.delay = 0.5f;
    shown.repeatDelay = 1.0f;
    shown.hideObjWhenShown = shown.showObjOnTween = shown.zeroScaleWhenShown = true;
    shown.setStartPositionWhenShown = true;
    shown.startPozition = {0, -300};
    badge.SetActive(true);
    // Hiding is done through the picture's alpha. The node stays active, so its components can
    // keep running through the delay.
    EXPECT_EQ(image.color.a, 0.0f);
    // The zero comes from zeroScaleWhenShown and wins over the closed pose, whose scale is 0.5.
    EXPECT_EQ(badge.localScale().x, 0.0f);
    EXPECT_EQ(badge.anchoredPosition(), (platform::Vector2{0, -300}));
    world.RunFor(0.45);
    EXPECT_EQ(badge.localScale().x, 0.0f);
    world.RunFor(0.1);
    EXPECT_EQ(image.color.a, 1.0f);
    EXPECT_GT(badge.localScale().x, 0.0f);
    // The clock is now at 0.75 s. The delay of 0.5 s and the opening of 0.2 s end at 0.7 s, so one
    // opening is complete.
    world.RunFor(0.2);
    EXPECT_EQ(opened, 1);
    // At 1.95 s the repeat, 1 s later, has opened a second time, and a third is not due yet.
    world.RunFor(1.2);
    EXPECT_EQ(opened, 2);
    badge.SetActive(false); // the repeats end with it
    // Longer than the repeat delay and an opening together, so a repeat that survived the
    // deactivation would show in the count.
    world.RunFor(2.0);
    EXPECT_EQ(opened, 2);
}

TEST_F(AnimatedControlsTest, TheToggleShowsItsLookSilentlyAtFirstThenWithASoundOnEveryChange) {
    platform::Node& node = Element("Music Toggle");
    node.AddComponent<platform::UiImage>();
    auto& toggle = node.AddComponent<platform::Toggle>();
    // Changed without an event and before MyToggle exists, so the look has to read the starting
    // state itself.
    toggle.SetIsOnWithoutNotify(true);
    platform::Node& on = node.AddChild("On");
    platform::Node& off = node.AddChild("Off");
    auto& look = node.AddComponent<pellamo::MyToggle>();
    look.isOnLook = &on;
    look.isOffLook = &off;
    look.toggleSoundId = "Toggle";
    world.RunFrames(1);
    EXPECT_TRUE(look.isInitialized);
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    EXPECT_EQ(testsupport::SoundCount("Toggle"), 0);
    toggle.SetIsOn(false);
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());
    toggle.SetIsOn(true);
    // Two changes give two sounds; the look applied in the first frame added none.
    EXPECT_EQ(testsupport::SoundCount("Toggle"), 2);
}

TEST_F(AnimatedControlsTest, TheScrollViewIsEnabledOneSecondAfterItsFirstFrame) {
    platform::Node& view = Element("List");
    auto& scroll = view.AddComponent<platform::ScrollRect>();
    // Switched off by hand, so that its being enabled later can be put down to the delay
    // component.
    scroll.SetEnabled(false);
    view.AddComponent<pellamo::ScrollRectEnableDelay>();
    // The checks at 0.95 s and 1.05 s bracket the one second.
    world.RunFor(0.95);
    EXPECT_FALSE(scroll.enabled());
    world.RunFor(0.1);
    EXPECT_TRUE(scroll.enabled());
}

TEST_F(AnimatedControlsTest, TheClickHandlerIgnoresTriggersInsideItsGuardTimeAndOtherButtons) {
    platform::Node& node = Element("Tile");
    auto& handler = node.AddComponent<pellamo::MyClickEventHandler>();
    handler.clickSound = "Sounds/Button";
    handler.eventTimeout = 0.5f;
    int runs = 0;
    handler.onClick.push_back([&] { ++runs; });
    platform::PointerEventData left;
    platform::PointerEventData right;
    right.button = platform::PointerButton::Right;
    handler.OnPointerClick(left);
    handler.OnPointerDown(left); // not the chosen trigger
    // With a guard time of 0.5 s, the click at 0 s ran and the one at 0.3 s comes too early.
    world.RunFor(0.3);
    handler.OnPointerClick(left); // inside the guard time
    handler.OnPointerClick(right);
    EXPECT_EQ(runs, 1);
    // At 0.6 s the click runs again, though the refused one was just 0.3 s ago: an ignored click
    // does not restart the guard time.
    world.RunFor(0.3);
    handler.OnPointerClick(left);
    EXPECT_EQ(runs, 2);
    // Sounds belong to accepted clicks, so the refused ones stay silent.
    EXPECT_EQ(testsupport::PlayedSounds().size(), 2u);

    handler.pressEventKind = pellamo::PressEventKind::eventOnPointerDown;
    // Waits out the guard time of the last accepted click, leaving the changed trigger as the one
    // thing under test.
    world.RunFor(0.6);
    handler.OnPointerDown(left);
    EXPECT_EQ(runs, 3);
}

} // namespace
