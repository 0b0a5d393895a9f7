// A still board draws nothing, and what stays on screen is what a full redraw would show: the
// pieces dropped into the trays, a piece dragged home into the placed-piece layer.
#include <gtest/gtest.h>

#include "scenes/PlaySceneFixture.h"
#include "support/StillScreen.h"

namespace scenetest {
namespace {

using pellamo::testing::DrawLikeTheWindow;
using pellamo::testing::FramesDrawnIn;
using pellamo::testing::PixelsAFullRedrawChanges;

TEST_F(PlaySceneTest, AStillBoardDrawsNothingAndShowsWhatAFullRedrawShows) {
    DrawLikeTheWindow(world);
    Start(6);
    world.RunFor(2.0);
    EXPECT_EQ(FramesDrawnIn(world, 5.0), 0u) << "a still board draws no frame";
    EXPECT_EQ(PixelsAFullRedrawChanges(world), 0) << "after the pieces dropped";

    JigsawPuzzlePart* part = VisibleDockedPiece(true);
    ASSERT_NE(part, nullptr);
    Drag(ScreenOf(part->node()), HomeOf(*part));
    world.RunFor(2.0);
    ASSERT_EQ(part->state(), State::Home);
    EXPECT_EQ(FramesDrawnIn(world, 5.0), 0u) << "still again after the drop";
    EXPECT_EQ(PixelsAFullRedrawChanges(world), 0) << "after a piece went home";
}

} // namespace
} // namespace scenetest
