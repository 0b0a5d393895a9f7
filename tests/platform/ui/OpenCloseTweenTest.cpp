// The open/close tween: poses, durations, easing, the direction field, jumps and notifications.
#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/OpenCloseTween.h"
#include "support/TestWorld.h"
#include "UiTestHelpers.h"

using namespace platform;

namespace {

// Fixture with one box under a canvas that tweens position, scale, rotation and alpha together.
// The counters tell how often each event was raised, which lets tests catch a missing as well as a
// repeated notification.
class OpenCloseTweenTest : public WorldTest {
protected:
    void SetUp() override {
        world.BuildScene([&](Scene& scene) { canvas = &uitest::MakeCanvas(scene); });
        Node& box = uitest::Box(*canvas, "Box", 100, 100);
        tween = &box.AddComponent<OpenCloseTween>();
        tween->channels = {.position = true, .scale = true, .rotation = true, .alpha = true};
        // The poses differ in every channel, so a channel that stays put is noticed. Alpha runs
        // from 1 when closed to 0 when open, against the other channels, which grow.
        tween->closedPose = {{0, 0}, {1, 1, 1}, 0.0f, 1.0f};
        tween->openPose = {{100, 50}, {2, 2, 1}, 90.0f, 0.0f};
        // The two durations differ on purpose: a closing run that took the opening duration would
        // still be moving when the tests look.
        tween->openDuration = 0.5f;
        tween->closeDuration = 0.25f;
        tween->openEase = tween->closeEase = TweenEase::Linear;
        opened = tween->onOpened.Subscribe([this] { ++openedCount; });
        closed = tween->onClosed.Subscribe([this] { ++closedCount; });
    }
    Node& box() { return tween->node(); }

    Node* canvas = nullptr;
    OpenCloseTween* tween = nullptr;
    int openedCount = 0;
    int closedCount = 0;
    Subscription opened, closed;
};

TEST_F(OpenCloseTweenTest, OpensOverItsDurationThroughEveryChannelAndNotifiesOnceAtTheEnd) {
    tween->RunTransition();
    EXPECT_TRUE(tween->IsOpen()); // the state it moves towards, at once
    EXPECT_TRUE(tween->IsTweening());
    // Half of the 0.5 s opening with linear easing is progress 0.5, so x is 50, scale 1.5,
    // rotation 45 and alpha 0.5. The tolerances leave room for frame steps.
    world.RunFor(0.25);
    EXPECT_NEAR(box().anchoredPosition().x, 50.0f, 3.0f);
    EXPECT_NEAR(box().localScale().x, 1.5f, 0.05f);
    EXPECT_NEAR(box().localRotation(), 45.0f, 3.0f);
    ASSERT_NE(box().GetComponent<CanvasGroup>(), nullptr); // added for the opacity channel
    EXPECT_NEAR(box().GetComponent<CanvasGroup>()->alpha, 0.5f, 0.05f);
    EXPECT_EQ(openedCount, 0);
    // 0.55 s in total is past the end. Position and scale are now compared exactly, because the
    // last step must land on the pose itself.
    world.RunFor(0.3);
    EXPECT_EQ(box().anchoredPosition(), (Vector2{100, 50}));
    EXPECT_EQ(box().localScale(), (Vector3{2, 2, 1}));
    EXPECT_FLOAT_EQ(box().GetComponent<CanvasGroup>()->alpha, 0.0f);
    EXPECT_FALSE(tween->IsTweening());
    EXPECT_EQ(openedCount, 1);
    EXPECT_EQ(closedCount, 0);

    tween->RunTransition(); // back, with the closing duration
    EXPECT_FALSE(tween->IsOpen());
    // Just past the 0.25 s closing time, but far short of the 0.5 s opening time.
    world.RunFor(0.27);
    EXPECT_EQ(box().localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(closedCount, 1);
}

TEST_F(OpenCloseTweenTest, AReversalStartsFromWhereTheTargetIsAndOnlyTheLastDirectionNotifies) {
    tween->RunTransition();
    world.RunFor(0.25);
    // About 1.5 here. Restarting from the open pose would put the next frame near 2, and snapping
    // to the closed one would give 1.
    const float halfway = box().localScale().x;
    tween->RunTransition();
    world.RunFrames(1);
    EXPECT_LT(box().localScale().x, halfway);
    EXPECT_GT(box().localScale().x, 1.3f); // no jump back to the open or closed pose
    world.RunFor(0.3);
    // The interrupted opening must not report later, although more time has passed than it needed
    // in all.
    EXPECT_EQ(openedCount, 0);
    EXPECT_EQ(closedCount, 1);
}

TEST_F(OpenCloseTweenTest, TheStateFieldPicksTheDirectionAndSetStateJumpsSilently) {
    tween->isOpen = true; // written before a transition: play the closing animation
    // Puts the box at the open scale by hand, so the closing run has a visible way to go, from 2
    // to 1.
    box().SetLocalScale({2, 2, 1});
    tween->RunTransition();
    world.RunFor(0.3);
    EXPECT_EQ(box().localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(closedCount, 1);

    // The pose is checked before any frame runs, so SetState has to apply it within the call. The
    // two frames afterwards would reveal a late notification.
    tween->SetState(true);
    EXPECT_EQ(box().localScale(), (Vector3{2, 2, 1}));
    EXPECT_TRUE(tween->IsOpen());
    world.RunFrames(2);
    EXPECT_EQ(openedCount, 0);
}

TEST_F(OpenCloseTweenTest, NotifySelectsTheEventsAndAZeroDurationJumpsAndNotifiesAtOnce) {
    tween->notify = TweenNotify::Closed;
    tween->openDuration = 0.0f;
    tween->closeDuration = 0.0f;
    box().SetActive(false);
    tween->RunTransition();
    EXPECT_TRUE(box().activeSelf()); // the transition activates its target
    EXPECT_EQ(box().localScale(), (Vector3{2, 2, 1}));
    EXPECT_EQ(openedCount, 0);
    // Turned on only after the opening. With a zero closing duration the event and the
    // deactivation both happen inside the next RunTransition call; this test runs no frames.
    tween->deactivateWhenClosed = true;
    tween->RunTransition();
    EXPECT_EQ(closedCount, 1);
    EXPECT_FALSE(box().activeSelf());
}

TEST(TweenEaseTest, EveryCurveStartsAtZeroEndsAtOneAndTheBackCurveOvershoots) {
    for (TweenEase ease : {TweenEase::Linear, TweenEase::EaseIn, TweenEase::EaseOut, TweenEase::EaseInOut,
                           TweenEase::BackOut, TweenEase::BackIn, TweenEase::ElasticOut}) {
        EXPECT_NEAR(EaseProgress(ease, 0.0f), 0.0f, 1e-6f) << int(ease);
        EXPECT_NEAR(EaseProgress(ease, 1.0f), 1.0f, 1e-6f) << int(ease);
        EXPECT_NEAR(EaseProgress(ease, 2.0f), 1.0f, 1e-6f) << int(ease); // progress is clamped
    }
    // Between the ends the back curves leave the range 0 to 1 on purpose, so only the input may be
    // clamped, never the result.
    EXPECT_GT(EaseProgress(TweenEase::BackOut, 0.7f), 1.0f);
    EXPECT_LT(EaseProgress(TweenEase::BackIn, 0.2f), 0.0f);
    EXPECT_GT(EaseProgress(TweenEase::EaseOut, 0.5f), 0.5f);
    EXPECT_LT(EaseProgress(TweenEase::EaseIn, 0.5f), 0.5f);
}

} // namespace
