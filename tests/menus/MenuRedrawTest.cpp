// A still menu draws nothing, and what stays on screen is what a full redraw would show: the
// frame loop's change check misses no change a player can see (tiles arriving, a view switch
// fading in, the scroll settling).
#include <gtest/gtest.h>

#include "menus/MenuFixture.h"
#include "support/StillScreen.h"

namespace pellamo::testing {
namespace {

class MenuRedrawTest : public MenuFixture {};

TEST_F(MenuRedrawTest, AStillMenuDrawsNothingAndShowsWhatAFullRedrawShows) {
    TermsAndPrivacyConsent::SetAccepted(true);
    RegisterScenes(world.scenes());
    DrawLikeTheWindow(world);
    world.scenes().LoadSceneImmediate("Main Menu");
    world.RunFor(kSettle);
    ASSERT_FALSE(Tiles().empty());
    EXPECT_GT(platform::UiSystem::framesDrawn(), 0u) << "the fade-in is drawn";
    world.RunFor(1.0); // the scroll view's last glide, pictures arriving
    EXPECT_EQ(FramesDrawnIn(world, 5.0), 0u) << "a still menu draws no frame";
    EXPECT_EQ(PixelsAFullRedrawChanges(world), 0) << "after 5 s still";

    Control().OnLargeButtonPressed(MenuState::Categories); // a view switch fades out and in
    EXPECT_GT(FramesDrawnIn(world, kSettle), 10u) << "the fade is drawn frame by frame";
    world.RunFor(1.0);
    EXPECT_EQ(FramesDrawnIn(world, 5.0), 0u) << "still again after the switch";
    EXPECT_EQ(PixelsAFullRedrawChanges(world), 0) << "after the view switch";
}

} // namespace
} // namespace pellamo::testing
