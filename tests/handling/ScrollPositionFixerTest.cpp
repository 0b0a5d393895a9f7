// ScrollPositionFixer: one repair, half a second after the last of several quick width changes,
// and none without a scroll view.
#include <gtest/gtest.h>

#include "handling/ScrollPositionFixer.h"
#include "platform/core/Node.h"
#include "platform/ui/ScrollRect.h"
#include "support/TestWorld.h"

namespace {

class ScrollPositionFixerTest : public WorldTest {
protected:
    // Both horizontal anchors are at 0, so the x of the size delta is the content's width itself:
    // 900, three times the view's 300. Vertically the content stretches with the view. The scroll
    // view gets its content before the fixer is added.
    platform::Node& MakeView(bool withScroll) {
        platform::Node& view = platform::Node::CreateRoot("View");
        view.SetSizeDelta({300, 100});
        platform::Node& content = view.AddChild("Content");
        content.SetAnchorMin({0, 0});
        content.SetAnchorMax({0, 1});
        content.SetPivot({0, 0.5f});
        content.SetSizeDelta({900, 0});
        if (withScroll) view.AddComponent<platform::ScrollRect>().content = &content;
        view.AddComponent<pellamo::ScrollPositionFixer>();
        return view;
    }
};

TEST_F(ScrollPositionFixerTest, OneRepairHalfASecondAfterTheLastOfSeveralWidthChanges) {
    platform::Node& view = MakeView(true);
    platform::Node& content = *view.Find("Content");
    world.RunFrames(2);
    for (int i = 0; i < 3; ++i) {
        // Widths 800, 700, 600, set 0.2 s apart, each within the half second that the one before
        // it started.
        content.SetSizeDelta({800.0f - 100.0f * i, 0});
        world.RunFor(0.2);
    }
    // The first change is now about 0.6 s old, so a delay that did not restart would already have
    // logged a repair.
    EXPECT_EQ(world.LogCount("FixScrollPosition()"), 0);
    // About 0.45 s after the last change, then 0.55 s: the two checks bracket the half second.
    world.RunFor(0.25);
    EXPECT_EQ(world.LogCount("FixScrollPosition()"), 0);
    world.RunFor(0.1);
    EXPECT_EQ(world.LogCount("FixScrollPosition()"), 1);
    // Long enough for a leftover repair from the earlier changes to show up.
    world.RunFor(1.0);
    EXPECT_EQ(world.LogCount("FixScrollPosition()"), 1);
}

TEST_F(ScrollPositionFixerTest, WithoutAScrollViewItLogsAndNeverRepairs) {
    platform::Node& view = MakeView(false);
    world.RunFrames(2);
    view.Find("Content")->SetSizeDelta({500, 0});
    // Twice the repair delay, so a repair would have been logged by now.
    world.RunFor(1.0);
    EXPECT_TRUE(world.LogContains("ScrollPositionFixer: no scroll view"));
    EXPECT_EQ(world.LogCount("FixScrollPosition()"), 0);
}

} // namespace
