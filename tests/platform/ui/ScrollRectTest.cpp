// ScrollRect: drags that start on children, inertia, elasticity, clamping, normalized positions.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "support/TestWorld.h"
#include "PointerJournal.h"
#include "UiTestHelpers.h"

using namespace platform;
using uitest::Journal;

namespace {

// A 400×400 viewport at the screen centre (screen 340..740, 760..1160) holding a vertical list
// 400 wide and 1200 tall whose top edge starts at the viewport's top.
class ScrollRectTest : public WorldTest {
protected:
    ScrollRect* scroll = nullptr;
    Node* content = nullptr;
    Node* item = nullptr;
    Journal journal;

    // Builds a fresh scene and refreshes the node pointers, so a test may call it repeatedly. The
    // journal belongs to the fixture and keeps its entries across builds.
    void Build(ScrollRect::MovementType type, bool itemHandlesDrag = false) {
        world.BuildScene([&](Scene& scene) {
            Node& canvas = uitest::MakeCanvas(scene);
            Node& view = uitest::Box(canvas, "View", 400, 400);
            view.AddComponent<Graphic>();
            content = &view.AddChild("Content");
            // Anchored along the viewport's top edge with the pivot on the content's own top, so y
            // is 0 when both edges meet. A width delta of 0 keeps the content as wide as the 400
            // viewport.
            content->SetAnchorMin({0, 1});
            content->SetAnchorMax({1, 1});
            content->SetPivot({0.5f, 1});
            content->SetSizeDelta({0, 1200});
            item = &uitest::Box(*content, "Item", 300, 100);
            item->SetAnchorMin({0.5f, 1});
            item->SetAnchorMax({0.5f, 1});
            item->SetAnchoredPosition({0, -100});
            item->AddComponent<Graphic>();
            // DragRecorder extends PressRecorder, so both variants log presses and differ only in
            // whether the child takes drags.
            if (itemHandlesDrag) item->AddComponent<uitest::DragRecorder>(journal);
            else item->AddComponent<uitest::PressRecorder>(journal);
            scroll = &view.AddComponent<ScrollRect>();
            scroll->content = content;
            scroll->horizontal = false;
            scroll->movementType = type;
        });
        world.RunFrames(1);
    }
    // Scroll offset: 0 shows the top and larger values move the content up. The last valid value
    // is 1200 - 400 = 800.
    float y() const { return content->anchoredPosition().y; }
};

TEST_F(ScrollRectTest, DragOnAChildScrollsOnlyWhenTheChildDoesNotHandleTheDrag) {
    // Both cases run the same gesture on the same layout, so the child's drag handlers alone
    // explain the different outcome.
    for (bool childDrags : {false, true}) {
        journal.clear();
        Build(ScrollRect::MovementType::Elastic, childDrags);
        // The item sits at screen y 810..910; drag it upwards by 200 pixels.
        world.Press(0, 540, 860);
        // Screen y grows downwards while anchored y grows upwards, so moving from 860 to 660
        // should raise y by about 200. The check at 190 allows a small loss.
        world.DragTo(0, 540, 660, 10);
        world.Release(0);
        if (childDrags) {
            EXPECT_FLOAT_EQ(y(), 0.0f) << "the child took the drag";
            EXPECT_TRUE(uitest::Has(journal, "Item:BeginDrag"));
        } else {
            EXPECT_GT(y(), 190.0f) << "the list followed the finger";
            EXPECT_FALSE(uitest::Has(journal, "Item:Click")) << "a drag is not a click";
            EXPECT_TRUE(uitest::Has(journal, "Item:Up")) << "the pressed child lets go when the scroll begins";
        }
    }
}

TEST_F(ScrollRectTest, InertiaGlidesAfterReleaseAndSlowsDown) {
    Build(ScrollRect::MovementType::Elastic);
    world.Press(0, 540, 1100);
    // 300 pixels in 6 frames is 50 pixels a frame, fast enough to leave a clear release velocity.
    world.DragTo(0, 540, 800, 6);
    world.Release(0);
    const float released = y();
    const float v0 = scroll->velocity().y;
    EXPECT_GT(v0, 1000.0f);
    world.RunFrames(10);
    EXPECT_GT(y(), released + 50.0f) << "the content keeps moving";
    EXPECT_LT(scroll->velocity().y, v0);
    // Long enough for the glide and a possible spring back to end. The velocity must then be
    // exactly 0, not merely small.
    world.RunFor(5.0);
    EXPECT_EQ(scroll->velocity().y, 0.0f);
    EXPECT_LE(y(), 800.0f + 0.5f) << "elastic content comes back inside its bounds";
}

TEST_F(ScrollRectTest, ElasticContentStretchesPastTheEdgeAndSpringsBack) {
    Build(ScrollRect::MovementType::Elastic);
    world.Press(0, 540, 800);
    world.DragTo(0, 540, 1100, 6); // pulls the top edge down by 300
    // Checked while the finger is still down: the content gives way past the edge, but by less
    // than the 300 pixels pulled.
    EXPECT_LT(y(), -10.0f);
    EXPECT_GT(y(), -300.0f) << "the rubber band gives less than the finger moved";
    world.Release(0);
    world.RunFor(1.0);
    EXPECT_NEAR(y(), 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, ClampedContentNeverLeavesItsBounds) {
    Build(ScrollRect::MovementType::Clamped);
    world.Press(0, 540, 800);
    world.DragTo(0, 540, 1100, 6);
    // Read before the release, because clamped content may not pass the edge even during the drag.
    EXPECT_FLOAT_EQ(y(), 0.0f);
    world.Release(0);
    world.Wheel(540, 960, -1000); // far past the bottom
    // The wheel asks for far more than the list has, and the offset stops exactly at 1200 - 400 =
    // 800.
    EXPECT_FLOAT_EQ(y(), 800.0f);
}

TEST_F(ScrollRectTest, NormalizedPositionRunsFromBottomToTopAndRaisesValueChanged) {
    Build(ScrollRect::MovementType::Elastic);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f) << "top edge shown";
    std::vector<float> seen;
    auto sub = scroll->onValueChanged.Subscribe([&](Vector2 p) { seen.push_back(p.y); });
    scroll->SetVerticalNormalizedPosition(0.0f);
    // The normalized value is 1 - y / 800, so 0 gives 800 and 0.25 gives 600.
    EXPECT_NEAR(y(), 800.0f, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(y(), 600.0f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-4f);
    // Two changes were made before this frame, yet one notification is expected, carrying the
    // latest value 0.25. Changes are reported per frame, not per call.
    world.RunFrames(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0], 0.25f, 1e-4f);
}

TEST_F(ScrollRectTest, DisablingStopsTheGlideAndIgnoresDrags) {
    // Unrestricted movement has no edge that could stop the content, so a standstill can only come
    // from disabling.
    Build(ScrollRect::MovementType::Unrestricted);
    scroll->SetVelocity({0, 2000});
    world.RunFrames(2);
    scroll->SetEnabled(false);
    const float stopped = y();
    world.RunFrames(10);
    EXPECT_FLOAT_EQ(y(), stopped);
    EXPECT_EQ(scroll->velocity().y, 0.0f);
    // The same swipe that sets the list gliding in the inertia test must leave a disabled one
    // where it is.
    world.Press(0, 540, 1100);
    world.DragTo(0, 540, 800, 6);
    world.Release(0);
    EXPECT_FLOAT_EQ(y(), stopped);
}

} // namespace
