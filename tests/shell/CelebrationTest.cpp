// The completion celebration's parts on their own: star timing, the balloon run (emission rate,
// the stop rule, popping) and the two button panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/SoundJournal.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/OpenCloseTween.h"
#include "platform/ui/ParticleEmitter.h"
#include "platform/ui/UiImage.h"
#include "shell/Balloon.h"
#include "shell/BalloonGenerator.h"
#include "shell/FireworkPanel.h"
#include "shell/FireworkStart.h"
#include "shell/ResizeEvent.h"
#include "shell/ShowHideLargeButtons.h"
#include "shell/ShowHideSmallReloadButton.h"
#include "shell/Stars.h"
#include "support/TestWorld.h"
#include "scenes/MusicAndSounds.h"

namespace {

// Sets up a portrait canvas of 1080 × 1920 units with the sound node. The helpers build plain
// stand-alone parts on it, and the balloon panel reports the end of a run through the finished
// counter.
class CelebrationTest : public WorldTest {
protected:
    void SetUp() override {
        world.BuildScene([this](platform::Scene& scene) {
            canvas = &scene.CreateRoot("Canvas");
            canvas->AddComponent<platform::Canvas>();
            canvas->SetSizeDelta({1080, 1920});
            pellamo::AddMusicAndSounds(scene);
        });
    }
    platform::Node& Element(platform::Node& parent, const std::string& name, platform::Vector2 size) {
        platform::Node& n = parent.AddChild(name);
        // Both anchors sit on the parent's centre, so the element keeps the size given here
        // whatever the parent measures.
        n.SetAnchorMin({0.5f, 0.5f});
        n.SetAnchorMax({0.5f, 0.5f});
        n.SetSizeDelta(size);
        return n;
    }
    // A balloon panel `width` units wide whose balloons are plain 100 × 150 pictures.
    pellamo::BalloonGenerator& Panel(float width) {
        platform::Node& panel = Element(*canvas, "Balloons", {width, 1000});
        auto& generator = panel.AddComponent<pellamo::BalloonGenerator>();
        generator.sprites = {platform::Sprite{}};
        // The generator calls this for each balloon it makes. The node goes under the parent
        // passed in, which is why tests can count the living balloons as the panel's children.
        generator.balloonTemplate = [this](platform::Node& parent, const platform::Sprite&) -> pellamo::Balloon& {
            platform::Node& node = Element(parent, "Balloon", {100, 150});
            node.SetPivot({0.5f, 0.0f});
            node.AddComponent<platform::UiImage>();
            platform::Node& burst = node.AddChild("Pop");
            burst.AddComponent<platform::ParticleEmitter>();
            // The burst waits inactive until the balloon is popped.
            burst.SetActive(false);
            auto& balloon = node.AddComponent<pellamo::Balloon>();
            balloon.balloonPopParticle = &burst;
            balloon.popSounds = {"Sounds/BalloonPop", "Sounds/BalloonPop2", "Sounds/BalloonPop3"};
            return balloon;
        };
        generator.onFinishBalloons.push_back([this] { ++finished; });
        // Returned inactive, because activation starts the run. A test can still change the speed
        // before that.
        panel.SetActive(false);
        return generator;
    }
    platform::Node* canvas = nullptr;
    // Counts ended runs. It belongs to the fixture, so a loop over several panels has to reset it.
    int finished = 0;
};

TEST_F(CelebrationTest, StarsPopInOneByOneAndEachSoundComesOneDelayAfterItsStar) {
    platform::Node& row = Element(*canvas, "Stars", {1000, 200});
    std::vector<platform::Ref<platform::Node>> nodes;
    for (int i = 0; i < 5; ++i) {
        platform::Node& star = Element(row, "Star", {100, 100});
        star.AddComponent<platform::OpenCloseTween>().closedPose.scale = {0, 0, 1};
        nodes.emplace_back(&star);
    }
    auto& stars = row.AddComponent<pellamo::Stars>();
    stars.stars = nodes;
    stars.delay = 0.4f;
    stars.HideStars();
    EXPECT_EQ(stars.ShownStarCount(), 0);

    // The return value is the length of the whole show: 3 stars × 0.4 s = 1.2 s, the moment of the
    // last sound.
    EXPECT_FLOAT_EQ(stars.ShowStarsAnimated(3), 1.2f);
    // A time of -1 marks a star not seen yet, and must remain for the two stars that were not
    // asked for.
    std::vector<double> shownAt(5, -1.0), soundAt;
    double t = 0.0;
    // Looks first and then runs the frame, so a star shown by the call itself is timed at 0.
    for (int frame = 0; frame < 120; ++frame) {
        for (int i = 0; i < 5; ++i)
            if (shownAt[i] < 0 && nodes[i]->activeSelf()) shownAt[i] = t;
        while (static_cast<int>(soundAt.size()) < testsupport::SoundCount("StarSound")) soundAt.push_back(t);
        world.RunFrames(1);
        t += TestWorld::kFrameStep;
    }
    // Times are sampled once a frame, so they can be off by one frame; the tiny addition absorbs
    // rounding.
    const double frame = TestWorld::kFrameStep + 1e-6;
    // Stars are due at 0, 0.4 and 0.8 s, and their sounds at 0.4, 0.8 and 1.2 s.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(shownAt[i], 0.4 * i, frame) << "star " << i;
    EXPECT_LT(shownAt[3], 0.0);
    EXPECT_LT(shownAt[4], 0.0);
    ASSERT_EQ(soundAt.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(soundAt[i], 0.4 * (i + 1), frame) << "sound " << i;
    EXPECT_EQ(stars.ShownStarCount(), 3);

    // A finished puzzle reopened shows its stars at once and silently.
    stars.ShowStars(2);
    // The row goes from three stars down to two, so ShowStars also hides the surplus.
    EXPECT_EQ(stars.ShownStarCount(), 2);
    // Longer than the 0.8 s two animated stars would take, so a late sound would be noticed.
    world.RunFor(1.0);
    EXPECT_EQ(testsupport::SoundCount("StarSound"), 3);
}

TEST_F(CelebrationTest, BalloonsComeAtFourPerSecondPerThousandUnitsForTwentySeconds) {
    struct Case {
        float width;
        float interval;
        int balloons;
    };
    // A width of 1000 gives 4 balloons a second, one per 0.25 s, and 20 s / 0.25 s = 80. Half the
    // width halves the rate: one per 0.5 s, 40 in all.
    for (const Case& c : {Case{1000, 0.25f, 80}, Case{500, 0.5f, 40}}) {
        finished = 0;
        pellamo::BalloonGenerator& generator = Panel(c.width);
        EXPECT_FLOAT_EQ(generator.EmitInterval(c.width), c.interval);
        platform::Node& panel = generator.node();
        panel.SetActive(true);
        world.RunFor(10.0);
        // Half-way through, half the balloons (give or take the one of the current frame).
        EXPECT_NEAR(generator.BalloonsMade(), c.balloons / 2, 1) << c.width;
        // The clock is at 21.5 s: the emission ended at 20 s and the panel closes at 22 s. The
        // next second takes it to 22.5 s.
        world.RunFor(11.5);
        EXPECT_TRUE(panel.activeSelf()) << "the panel waits 2 s after the last balloon";
        EXPECT_EQ(generator.BalloonsMade(), c.balloons) << c.width;
        world.RunFor(1.0);
        EXPECT_FALSE(panel.activeSelf()) << c.width;
        EXPECT_EQ(finished, 1);
        // Balloons still in flight are removed when the panel closes, so a later run would start
        // empty.
        EXPECT_EQ(panel.childCount(), 0);
        // Removes the panel so that the next width starts on a canvas without the old one.
        platform::Node::Destroy(&panel);
        world.RunFrames(1);
    }
}

TEST_F(CelebrationTest, StoppingTheBalloonsEndsTheRunAndTheRestVanishWithThePanelTwoSecondsLater) {
    pellamo::BalloonGenerator& generator = Panel(500);
    generator.balloonSpeed = {1.0f, 2.0f}; // none leaves the panel by itself
    platform::Node& panel = generator.node();
    panel.SetActive(true);
    // At width 500 a balloon comes each 0.5 s, so 5 s make about 10.
    world.RunFor(5.0);
    generator.StopBalloons();
    const int made = generator.BalloonsMade();
    EXPECT_NEAR(made, 10, 1);
    // Three more balloons would have come in this time had the emission gone on. The child count
    // equal to made shows that none has left either.
    world.RunFor(1.5);
    EXPECT_EQ(generator.BalloonsMade(), made);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(panel.childCount(), made);
    // Now 2.5 s after the stop, past the 2 s wait.
    world.RunFor(1.0);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(panel.childCount(), 0);
}

TEST_F(CelebrationTest, ATapPopsABalloonOnceWithABurstAndASound) {
    pellamo::BalloonGenerator& generator = Panel(1000);
    // Without speed the balloon stays where it is, so both taps aim at the same spot.
    generator.balloonSpeed = {0.0f, 0.0f};
    generator.node().SetActive(true);
    // The first balloon is expected within two frames, not after a first interval of 0.25 s.
    world.RunFrames(2);
    ASSERT_EQ(generator.node().childCount(), 1);
    platform::Node& node = *generator.node().GetChild(0);
    auto* balloon = node.GetComponent<pellamo::Balloon>();
    nlohmann::ordered_json dump;
    // The tap position is read from the balloon's own state, so the test does not depend on where
    // the generator placed it.
    balloon->DescribeState(dump);
    const float x = dump["balloon"]["center"][0], y = dump["balloon"]["center"][1];
    // Taken before the tap, so that earlier sounds do not count.
    const std::size_t before = testsupport::PlayedSounds().size();

    world.Tap(-1, x, y);
    EXPECT_TRUE(balloon->IsPopped());
    EXPECT_TRUE(node.Find("Pop")->activeSelf());
    // The picture is made transparent and the node stays active, since the burst is its child and
    // would vanish along with it.
    EXPECT_EQ(node.GetComponent<platform::UiImage>()->color.a, 0.0f);
    ASSERT_EQ(testsupport::PlayedSounds().size(), before + 1);
    // Any of the three clips may be chosen; their names all contain Pop.
    EXPECT_EQ(testsupport::PlayedSounds().back().find("Pop") != std::string::npos, true);
    world.Tap(-1, x, y);
    EXPECT_EQ(testsupport::PlayedSounds().size(), before + 1) << "a popped balloon takes no input";
    // The reference turns false once the node is destroyed. The plain references to the node and
    // its balloon must not be used after that.
    platform::Ref<platform::Node> gone(&node);
    world.RunFor(0.9);
    EXPECT_FALSE(gone);
}

TEST(BalloonPopSoundTest, SevenPopsInTenAreTheUsualOne) {
    const std::vector<std::string> clips = {"usual", "second", "third"};
    // Numbers from 30 up give the first clip whatever the last argument says: 30 to 99 are 70 of
    // 100 values, seven in ten.
    EXPECT_EQ(pellamo::Balloon::PopSoundFor(clips, 30, 2), "usual");
    EXPECT_EQ(pellamo::Balloon::PopSoundFor(clips, 99, 1), "usual");
    // Below 30 the last argument is the index into the list: 2 gives the third clip, and 0 the
    // usual one again.
    EXPECT_EQ(pellamo::Balloon::PopSoundFor(clips, 29, 2), "third");
    EXPECT_EQ(pellamo::Balloon::PopSoundFor(clips, 0, 0), "usual");
    // With no clips the answer is an empty name, and the list is not indexed.
    EXPECT_EQ(pellamo::Balloon::PopSoundFor({}, 0, 0), "");
}

TEST_F(CelebrationTest, LargeButtonsFlyInOneAfterAnotherAndOutBeforeThePanelHides) {
    platform::Node& panel = Element(*canvas, "Large Buttons", {900, 300});
    std::vector<platform::Ref<platform::OpenCloseTween>> tweens;
    for (int i = 0; i < 3; ++i) {
        auto& tween = Element(panel, "Holder", {200, 200}).AddComponent<platform::OpenCloseTween>();
        tween.closedPose.scale = {0, 0, 1};
        tween.openDuration = 0.1f;
        tween.closeDuration = 0.1f;
        tweens.emplace_back(&tween);
    }
    auto& buttons = panel.AddComponent<pellamo::ShowHideLargeButtons>();
    buttons.StartAnimations = tweens;
    panel.SetActive(false);
    // The buttons are in their closed pose before the panel has been shown, so they cannot flash
    // up at full size when it opens.
    EXPECT_EQ(tweens[0]->TargetNode().localScale().x, 0.0f);
    buttons.HideButtons(); // nothing to hide
    EXPECT_FALSE(panel.activeSelf());

    buttons.ShowButtons();
    EXPECT_TRUE(panel.activeSelf());
    // At 0.15 s the first button has finished its 0.1 s opening, while the third has not begun.
    world.RunFor(0.15);
    EXPECT_FLOAT_EQ(tweens[0]->TargetNode().localScale().x, 1.0f);
    EXPECT_EQ(tweens[2]->TargetNode().localScale().x, 0.0f);
    world.RunFor(0.4);
    for (auto& tween : tweens) EXPECT_FLOAT_EQ(tween->TargetNode().localScale().x, 1.0f);

    buttons.HideButtons();
    // All buttons are closed by 0.5 s, but the panel must stay for its extra wait; at 0.9 s it is
    // gone.
    world.RunFor(0.5);
    EXPECT_TRUE(panel.activeSelf()) << "the panel waits 0.5 s after the last button";
    for (auto& tween : tweens) EXPECT_FLOAT_EQ(tween->TargetNode().localScale().x, 0.0f);
    world.RunFor(0.4);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(CelebrationTest, TheSmallReloadButtonShowsOnlyOnWideScreensAndHidesWhenTheScreenTurns) {
    canvas->AddComponent<pellamo::ResizeEvent>();
    platform::Node& node = Element(*canvas, "Small Reload Button", {110, 110});
    auto& button = node.AddComponent<pellamo::ShowHideSmallReloadButton>();
    world.RunFrames(1);
    EXPECT_FALSE(node.activeSelf()) << "hidden from its first frame";

    platform::Screen::SetSize(1080, 1920);
    // In portrait the call has no effect: the button stays inactive, not merely transparent.
    button.ShowButton();
    EXPECT_FALSE(button.IsButtonEnabled());
    EXPECT_FALSE(node.activeSelf());

    platform::Screen::SetSize(1920, 1080);
    // The canvas size is changed along with the screen size, as a real turn of the device would
    // do.
    canvas->SetSizeDelta({1920, 1080});
    button.ShowButton();
    EXPECT_TRUE(node.activeSelf());
    // The button fades in. The wide bounds of 0.2 and 0.8 show a fade under way without fixing its
    // curve, and by 0.45 s it is complete.
    world.RunFor(0.15);
    const float halfway = node.GetComponent<platform::CanvasGroup>()->alpha;
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.8f);
    world.RunFor(0.3);
    EXPECT_FLOAT_EQ(node.GetComponent<platform::CanvasGroup>()->alpha, 1.0f);

    // Turning the device to portrait hides it at once.
    platform::Screen::SetSize(1080, 1920);
    canvas->SetSizeDelta({1080, 1920});
    // One frame is allowed, so the hiding cannot be a fade like the showing.
    world.RunFrames(1);
    EXPECT_FALSE(node.activeSelf());
}

TEST_F(CelebrationTest, FireworksStartAfterTheirDelayAndThePanelEndsItselfAfterItsSoundOrItsMinimum) {
    platform::Node& start = Element(*canvas, "Firework Start", {10, 10});
    platform::Node& sparks = Element(*canvas, "Sparks", {10, 10});
    sparks.SetActive(false);
    auto& firework = start.AddComponent<pellamo::FireworkStart>();
    firework.ObjectToEnable = &sparks;
    // Switched off and on again so that the delay starts from an activation made after the object
    // to enable was set.
    start.SetActive(false);
    start.SetActive(true);
    // The checks at 0.9 s and 1.1 s bracket the delay of one second.
    world.RunFor(0.9);
    EXPECT_FALSE(sparks.activeSelf());
    world.RunFor(0.2);
    EXPECT_TRUE(sparks.activeSelf());
    EXPECT_EQ(testsupport::SoundCount("Firework"), 1);

    struct Case {
        std::string sound;
        float length;
        double shown; // seconds the panel stays
    };
    // The panel stays for the length of its sound but at least 2 s: 3 s of sound give 3 s, while 1
    // s or none give 2 s.
    for (const Case& c : {Case{"", 0.0f, 2.0}, Case{"Sounds/Win", 3.0f, 3.0}, Case{"Sounds/Win", 1.0f, 2.0}}) {
        platform::Node& panel = Element(*canvas, "Firework Panel", {10, 10});
        platform::Node& effect = Element(*canvas, "Effect", {10, 10});
        effect.SetActive(false);
        auto& fp = panel.AddComponent<pellamo::FireworkPanel>();
        fp.winSound = c.sound;
        fp.winSoundLength = c.length;
        fp.fireworksObject = &effect;
        panel.SetActive(false);
        panel.SetActive(true);
        // The effect must start between 0.4 s and 0.6 s after the panel is shown.
        world.RunFor(0.4);
        EXPECT_FALSE(effect.activeSelf());
        world.RunFor(0.2);
        EXPECT_TRUE(effect.activeSelf());
        // With the 0.6 s already run, this stops 0.1 s before the expected end, at 2.9 s for the 3
        // s case. The next wait goes 0.1 s past it.
        world.RunFor(c.shown - 0.7);
        EXPECT_TRUE(panel.activeSelf()) << c.length;
        world.RunFor(0.2);
        EXPECT_FALSE(panel.activeSelf()) << c.length;
        // The effect is a sibling of the panel, not its child, so the panel has to switch it off
        // explicitly.
        EXPECT_FALSE(effect.activeSelf());
    }
}

} // namespace
