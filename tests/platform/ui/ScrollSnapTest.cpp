// ScrollSnap: the start page, snapping after drags (slow, flicked, past the ends), taps on side
// pages, and the centred-page notification.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollSnap.h"
#include "support/TestWorld.h"
#include "UiTestHelpers.h"

using namespace platform;

namespace {

// A 1080 × 300 strip across the screen's middle (screen y 810..1110) with five 200 × 200 pages
// 250 apart; page i of a centred page c sits at screen x 540 + 250 (i - c).
class ScrollSnapTest : public WorldTest {
protected:
    ScrollSnap* snap = nullptr;
    Node* content = nullptr;
    std::vector<std::pair<int, int>> centred;
    Subscription subscription;

    void Build(int startPage, float sidePageScale = 1.0f) {
        world.BuildScene([&](Scene& scene) {
            Node& canvas = uitest::MakeCanvas(scene);
            Node& view = uitest::Box(canvas, "View", 1080, 300);
            view.AddComponent<Graphic>();
            content = &uitest::Box(view, "Content", 250, 200);
            for (int i = 0; i < 5; ++i)
                uitest::Box(*content, "Page " + std::to_string(i), 200, 200).AddComponent<Graphic>();
            snap = &view.AddComponent<ScrollSnap>();
            snap->content = content;
            snap->pageSpacing = 250;
            snap->sidePageScale = sidePageScale;
            subscription = snap->onPanelCentered.Subscribe([this](int c, int s) { centred.emplace_back(c, s); });
            snap->SetStartingPage(startPage);
        });
    }
    float x() const { return content->anchoredPosition().x; }
    // A drag along the strip of `dx` pixels over `frames` frames, then `hold` still frames.
    void Drag(float dx, int frames, int hold = 0) {
        world.Press(0, 540, 960);
        world.DragTo(0, 540 + dx, 960, frames);
        world.RunFrames(hold);
        world.Release(0);
    }
};

TEST_F(ScrollSnapTest, StartPageIsInPlaceBeforeTheFirstFrameAndAnnouncedOnIt) {
    Build(2);
    EXPECT_FLOAT_EQ(x(), -500.0f);
    EXPECT_TRUE(centred.empty());
    world.RunFrames(1);
    EXPECT_EQ(centred, (std::vector<std::pair<int, int>>{{2, 2}}));
    EXPECT_EQ(snap->currentPage(), 2);
    // Out of range start pages are clamped to the first and last page.
    Build(9);
    EXPECT_EQ(snap->currentPage(), 4);
}

TEST_F(ScrollSnapTest, ReleaseSnapsToThePageTheVelocityPointsAt) {
    struct Case {
        const char* what;
        float dx;
        int frames, hold, expected;
    };
    const Case cases[] = {
        {"slow drag past half a page", -160, 40, 20, 3},     {"slow drag short of half a page", -100, 40, 20, 2},
        {"slow drag back to the left", 170, 40, 20, 1},      {"short quick flick still turns a page", -60, 3, 0, 3},
        {"long quick flick travels further", -300, 3, 0, 4}, {"flick past the last page stops there", -900, 4, 0, 4},
    };
    for (const Case& c : cases) {
        centred.clear();
        Build(2);
        world.RunFrames(1);
        centred.clear();
        Drag(c.dx, c.frames, c.hold);
        EXPECT_TRUE(centred.empty()) << c.what << ": nothing is centred while the pages move";
        world.RunFor(1.0);
        EXPECT_EQ(snap->currentPage(), c.expected) << c.what;
        EXPECT_FLOAT_EQ(x(), -250.0f * c.expected) << c.what;
        EXPECT_EQ(centred, (std::vector<std::pair<int, int>>{{c.expected, 2}})) << c.what;
    }
}

TEST_F(ScrollSnapTest, DraggingPastTheFirstPageStretchesAndSpringsBack) {
    Build(0);
    world.RunFrames(1);
    world.Press(0, 540, 960);
    world.DragTo(0, 840, 960, 30);
    EXPECT_GT(x(), 0.0f);
    EXPECT_LT(x(), 150.0f); // the rubber shows less than the finger moved past the end
    world.RunFrames(10);
    world.Release(0);
    world.RunFor(1.0);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_EQ(snap->currentPage(), 0);
}

TEST_F(ScrollSnapTest, TapOnASidePageCentresItAndTapOnTheCentredPageDoesNothing) {
    Build(1, 0.8f);
    world.RunFrames(1);
    centred.clear();
    world.Tap(0, 540, 960);
    world.RunFor(1.0);
    EXPECT_TRUE(centred.empty());
    // Page 3 is two spacings right of the centre, shrunk to 0.8 (screen x 940..1100).
    world.Tap(0, 1020, 960);
    EXPECT_TRUE(snap->snapping());
    world.RunFor(1.0);
    EXPECT_EQ(snap->currentPage(), 3);
    EXPECT_EQ(centred, (std::vector<std::pair<int, int>>{{3, 1}}));
    EXPECT_FLOAT_EQ(content->GetChild(3)->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(content->GetChild(2)->localScale().x, 0.8f);
}

} // namespace
