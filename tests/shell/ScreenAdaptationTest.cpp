// The aspect blend and the components that adapt elements to the screen shape.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/ScrollRect.h"
#include "shell/AspectBlend.h"
#include "shell/AspectResizer.h"
#include "shell/AspectScaleMove.h"
#include "shell/AspectScaler.h"
#include "shell/AspectScaler_iPad.h"
#include "shell/AutoScrollRectLayoutUpdater.h"
#include "shell/ResizeEvent.h"
#include "shell/SquareImageFitter.h"
#include "support/TestWorld.h"

using pellamo::AspectBlend;

namespace {

// The factor rises linearly from 0 at 4:3 to 1 at 2.1 and is clamped outside that range. For 1920
// x 1080 the aspect is 1.7778, so t = (1.7778 - 1.3333) / (2.1 - 1.3333) = 0.5797. A height of 0
// gives 0 instead of a division by zero.
TEST(AspectBlendTest, BlendFactorByAspect) {
    struct Case {
        float w, h, t;
    } cases[] = {
        {1080, 1920, 0.0f}, {1000, 1000, 0.0f}, {1024, 768, 0.0f}, {1920, 1080, 0.5797f},
        {2100, 1000, 1.0f}, {3000, 1000, 1.0f}, {100, 0, 0.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(AspectBlend::T({c.w, c.h}), c.t, 1e-3f) << c.w << "x" << c.h;
}

class ScreenAdaptationTest : public WorldTest {
protected:
    // A UI root of `w` × `h` with a ResizeEvent, and one child element.
    platform::Node& Element(float w, float h) {
        // Each call builds a new scene, so an element from an earlier call must not be used
        // afterwards. Tests add their components to the finished element, outside the build.
        world.BuildScene([this, w, h](platform::Scene& scene) {
            auto& root = scene.CreateRoot("Canvas");
            root.SetSizeDelta({w, h});
            root.AddComponent<pellamo::ResizeEvent>();
            // The builder returns nothing, so the member carries the child out of the lambda.
            element_ = &root.AddChild("Element");
        });
        return *element_;
    }
    platform::Node& RootOf(platform::Node& e) { return e.root(); }
    platform::Node* element_ = nullptr;
};

TEST_F(ScreenAdaptationTest, AspectScalerOnAWideScreenMovesDownAndShrinks) {
    auto& e = Element(2100, 1000);
    auto& scaler = e.AddComponent<pellamo::AspectScaler>();
    // x and y are the offset and the third value is the scale. At an aspect of 2.1 the factor is
    // 1, so this setting applies undiluted.
    scaler.posScale_S8 = {0, -50, 0.8f};
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(e.anchoredPosition().y, -50.0f);
    EXPECT_FLOAT_EQ(e.localScale().x, 0.8f);
    // The blended scale acts on x and y only; z keeps its value.
    EXPECT_FLOAT_EQ(e.localScale().z, 1.0f);

    // A portrait resize takes the 4:3 setting.
    RootOf(e).SetSizeDelta({1000, 2000});
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(e.anchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(e.localScale().x, 1.0f);
}

TEST_F(ScreenAdaptationTest, AspectScalerAppliesStoredSettingsInTheSameFrame) {
    auto& e = Element(1920, 1080);
    auto& scaler = e.AddComponent<pellamo::AspectScaler>();
    world.RunFrames(1);
    // The first three values are x, y and scale for the 4:3 end, the next three the same for the
    // wide end.
    scaler.SetPosScale(10, 0, 1, 30, 0, 2, 1);
    world.RunFrames(1);
    const float t = AspectBlend::T({1920, 1080});
    // With t = 0.5797 this is x = 10 + 20 * 0.5797 = 21.59 and a scale of 1.58.
    EXPECT_NEAR(e.anchoredPosition().x, 10 + 20 * t, 1e-3f);
    EXPECT_NEAR(e.localScale().x, 1 + t, 1e-4f);
    // Swapping the two x values keeps the settings hash; the change still shows.
    scaler.SetPosScale(30, 0, 1, 10, 0, 2, 1);
    world.RunFrames(1);
    // The ends have changed places, so x is now 30 - 20 * 0.5797 = 18.41.
    EXPECT_NEAR(e.anchoredPosition().x, 30 - 20 * t, 1e-3f);
}

TEST_F(ScreenAdaptationTest, TweenScaleK) {
    auto& e = Element(1000, 1000);
    auto& scaler = e.AddComponent<pellamo::AspectScaler>();
    world.RunFrames(1);
    // A duration of 0 applies the value inside the call; no frame has to run.
    scaler.TweenScaleK(0, 0);
    EXPECT_FLOAT_EQ(scaler.scaleK, 0.0f);
    EXPECT_FLOAT_EQ(e.localScale().x, 0.0f);

    scaler.TweenScaleK(1.2f, 0.3f);
    world.RunFor(0.15);
    // Halfway in time a linear tween would stand at 0.6. The wide bounds leave room for an easing
    // curve.
    EXPECT_GT(scaler.scaleK, 0.3f);
    EXPECT_LT(scaler.scaleK, 0.9f);
    world.RunFor(0.2);
    EXPECT_FLOAT_EQ(scaler.scaleK, 1.2f);
    EXPECT_FLOAT_EQ(e.localScale().x, 1.2f);
    // Unlike the blended scale, scaleK multiplies z as well.
    EXPECT_FLOAT_EQ(e.localScale().z, 1.2f);
}

TEST_F(ScreenAdaptationTest, AspectScaleMoveBlendsAndFollowsScaleK) {
    auto& e = Element(2100, 1000);
    auto& move = e.AddComponent<pellamo::AspectScaleMove>();
    move.scale_S8 = 0.5f;
    move.pos_S8 = {40, 20};
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(e.localScale().x, 0.5f);
    EXPECT_EQ(e.anchoredPosition(), (platform::Vector2{40, 20}));
    move.TweenScaleK(2.0f, 0.1f);
    world.RunFor(0.2);
    // The two factors multiply: 0.5 from the wide setting times a scaleK of 2 gives 1.
    EXPECT_FLOAT_EQ(e.localScale().x, 1.0f);
}

TEST_F(ScreenAdaptationTest, AspectResizerBlendsTheSize) {
    auto& e = Element(2100, 1000);
    auto& resizer = e.AddComponent<pellamo::AspectResizer>();
    resizer.size_S8 = {300, 200, 1};
    world.RunFrames(1);
    EXPECT_EQ(e.rect().size(), (platform::Vector2{300, 200}));
    // Sizes are 50 x 60 at the 4:3 end and 70 x 80 at the wide end. The root is at 2.1, so the
    // second pair must show.
    resizer.SetPosScale(50, 60, 1, 70, 80, 1, 5);
    world.RunFrames(1);
    EXPECT_EQ(e.rect().size(), (platform::Vector2{70, 80}));
}

TEST_F(ScreenAdaptationTest, TwoStepScaleSwitchesAtOnePointFourFiveNotAtFourThirds) {
    // The aspect of 1.4 lies above 4:3 but below 1.45, so it tells the two possible thresholds
    // apart. The later 1.46 is just past the switch, which is a step and not a blend.
    auto& e = Element(1400, 1000);
    auto& scaler = e.AddComponent<pellamo::AspectScaler_iPad>();
    scaler.scale_iPad = 0.7f;
    scaler.scale_Phone = 1.3f;
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(e.localScale().x, 0.7f);
    RootOf(e).SetSizeDelta({1460, 1000});
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(e.localScale().x, 1.3f);
    // Something else changing the scale is undone after layout.
    e.SetLocalScale({3, 3, 1});
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(e.localScale().x, 1.3f);
}

TEST_F(ScreenAdaptationTest, AMissingRootResizeEventIsLogged) {
    // This root carries no ResizeEvent, unlike the one Element builds, so the scaler finds nothing
    // to listen to.
    world.BuildScene(
        [](platform::Scene& scene) { scene.CreateRoot("Bare").AddChild("E").AddComponent<pellamo::AspectScaler>(); });
    world.RunFrames(1);
    EXPECT_TRUE(world.LogContains("has no ResizeEvent"));
}

TEST_F(ScreenAdaptationTest, SquareImageFitterKeepsTheChildSquareInsideThePadding) {
    auto& frame = Element(1000, 1000);
    frame.SetSizeDelta({300, 200});
    auto& picture = frame.AddChild("Picture");
    // Starts off centre so that the later check proves the fitter moves the picture back to the
    // middle.
    picture.SetAnchoredPosition({5, 5});
    auto& fitter = frame.AddComponent<pellamo::SquareImageFitter>();
    (void)fitter;
    // Created outside a scene build, its Awake ran before the field was set: it disabled itself.
    EXPECT_TRUE(world.LogContains("the child picture is missing"));
    EXPECT_FALSE(fitter.enabled());

    fitter.childImage = picture;
    // Enabling it again fits the picture at once; no frame runs before the checks.
    fitter.SetEnabled(true);
    // The shorter side less the padding: 200 - 20 = 180.
    EXPECT_EQ(picture.rect().size(), (platform::Vector2{180, 180}));
    EXPECT_EQ(picture.anchoredPosition(), (platform::Vector2{0, 0}));
    frame.SetSizeDelta({10, 200});
    world.RunFrames(1);
    // 10 - 20 would be negative, so the side stops at 0.
    EXPECT_EQ(picture.rect().size(), (platform::Vector2{0, 0}));
}

TEST_F(ScreenAdaptationTest, ScrollContentLayoutIsRebuiltOnlyWhenItsSizeChanges) {
    auto& view = Element(1000, 1000);
    auto& content = view.AddChild("Content");
    view.AddComponent<pellamo::AutoScrollRectLayoutUpdater>().content = content;
    world.RunFrames(3);
    // Seeing the content's size for the first time does not count as a change, so nothing is
    // rebuilt yet.
    EXPECT_EQ(world.LogCount("[AutoScrollRectLayoutUpdater] Layout updated"), 0);
    content.SetSizeDelta({100, 900});
    world.RunFrames(3);
    // Three frames have passed but only one rebuild is logged: the new size is remembered after
    // the first.
    EXPECT_EQ(world.LogCount("[AutoScrollRectLayoutUpdater] Layout updated"), 1);
}

TEST_F(ScreenAdaptationTest, ScrollContentFallsBackToTheScrollViewsOwnContent) {
    auto& view = Element(1000, 1000);
    auto& content = view.AddChild("Content");
    // Only the scroll view knows the content here. The later resize can be noticed only if the
    // updater picks it up from there.
    view.AddComponent<platform::ScrollRect>().content = content;
    view.AddComponent<pellamo::AutoScrollRectLayoutUpdater>(); // content left unset
    world.RunFrames(3);
    EXPECT_EQ(world.LogCount("[AutoScrollRectLayoutUpdater] Layout updated"), 0);
    content.SetSizeDelta({100, 900});
    world.RunFrames(3);
    EXPECT_EQ(world.LogCount("[AutoScrollRectLayoutUpdater] Layout updated"), 1);
}

} // namespace
