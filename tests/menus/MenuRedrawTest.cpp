// A still menu draws nothing, and what stays on screen is what a full redraw would show: the
// frame loop's change check misses no change a player can see (tiles arriving, a view switch
// fading in, the scroll settling).
#include <gtest/gtest.h>

#include "menus/MenuFixture.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiDrawPass.h"
#include "platform/ui/UiSystem.h"

namespace pellamo::testing {
namespace {

class MenuRedrawTest : public MenuFixture {
protected:
    /// Draws as the windowed game does: every frame that differs from the one on screen.
    void DrawLikeTheWindow() { platform::UiSystem::Install(world.engine(), world.renderer(), true); }

    /// Runs `seconds` of a still screen and answers how many frames it drew.
    uint64_t DrawnWhileStill(double seconds) {
        const uint64_t before = platform::UiSystem::framesDrawn();
        world.RunFor(seconds);
        return platform::UiSystem::framesDrawn() - before;
    }

    /// The pixels on screen now, then the pixels of a full redraw; both must be the same.
    void ExpectScreenIsAFullRedraw(const char* when) {
        platform::Renderer& renderer = *world.renderer();
        const platform::Image shown = renderer.ReadPixels();
        platform::UiDrawPass::DrawFrame(renderer);
        const platform::Image redrawn = renderer.ReadPixels();
        ASSERT_FALSE(shown.Empty()) << when;
        ASSERT_EQ(shown.Width(), redrawn.Width()) << when;
        ASSERT_EQ(shown.Height(), redrawn.Height()) << when;
        int differing = 0;
        for (int y = 0; y < shown.Height(); ++y)
            for (int x = 0; x < shown.Width(); ++x) differing += shown.At(x, y) == redrawn.At(x, y) ? 0 : 1;
        EXPECT_EQ(differing, 0) << when << ": pixels on screen that a full redraw changes";
    }
};

TEST_F(MenuRedrawTest, AStillMenuDrawsNothingAndShowsWhatAFullRedrawShows) {
    TermsAndPrivacyConsent::SetAccepted(true);
    RegisterScenes(world.scenes());
    DrawLikeTheWindow();
    world.scenes().LoadSceneImmediate("Main Menu");
    world.RunFor(kSettle);
    ASSERT_FALSE(Tiles().empty());
    EXPECT_GT(platform::UiSystem::framesDrawn(), 0u) << "the fade-in is drawn";
    world.RunFor(1.0); // the scroll view's last glide, pictures arriving
    EXPECT_EQ(DrawnWhileStill(5.0), 0u) << "a still menu draws no frame";
    ExpectScreenIsAFullRedraw("after 5 s still");

    Control().OnLargeButtonPressed(MenuState::Categories); // a view switch fades out and in
    EXPECT_GT(DrawnWhileStill(kSettle), 10u) << "the fade is drawn frame by frame";
    world.RunFor(1.0);
    EXPECT_EQ(DrawnWhileStill(5.0), 0u) << "still again after the switch";
    ExpectScreenIsAFullRedraw("after the view switch");
}

} // namespace
} // namespace pellamo::testing
