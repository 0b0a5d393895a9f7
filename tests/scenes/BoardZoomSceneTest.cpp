// Zoom and pan of the board viewport in the real play scene: the fit factor and limits, the
// pinch's spread-to-zoom rate, pinches that start off the viewport, the double-tap rules with and
// without a running animation, and completion zooming back out.
#include <cmath>

#include "handling/JigsawDockManager.h"
#include "handling/ScrollViewZoom.h"
#include "platform/input/Input.h"
#include "handling/PuzzlePartDragHandler.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/PlaySceneFixture.h"
#include "scenes/PlaySceneLayout.h"

namespace scenetest {
namespace {

using pellamo::ScrollViewZoom;

class BoardZoom : public PlaySceneTest {
protected:
    ScrollViewZoom& zoom() { return *ScrollViewZoom::instance(); }
    platform::Node& viewport() { return *board().parentScrollView; }
    /// Screen pixel of the viewport's centre.
    platform::Vector2 ViewCentre() { return platform::Screen::WorldToScreen(viewport().position().xy()); }
    platform::Vector2 BoardCentreOnScreen() {
        const auto c = board().node().GetWorldCorners();
        return platform::Screen::WorldToScreen(((c[0] + c[2]) * 0.5f).xy());
    }
    void DoubleTap(platform::Vector2 at) {
        world.Tap(0, at.x, at.y);
        world.Tap(0, at.x, at.y);
    }
};

TEST_F(BoardZoom, FitsTheBoardWithATwoPercentMarginAndLimitsTheZoomByTheDockScale) {
    Start(15);
    const float view = viewport().rect().width;
    EXPECT_NEAR(zoom().zoomAdjustK, 0.98f * view / pellamo::PlaySceneLayout::kBoardSize, 1e-4f);
    EXPECT_FLOAT_EQ(zoom().minZoom, 1.0f);
    // On a 15 × 15 board a piece in a tray is larger than on the fitted board.
    EXPECT_GT(zoom().maxZoom, 1.2f);
    EXPECT_NEAR(zoom().maxZoom * zoom().zoomAdjustK, board().dockManager->GetPuzzlePartScaleInDock(), 1e-3f);

    struct Case {
        float dockScale, fit, expected;
    };
    for (const Case c : {Case{0.65f, 0.5f, 1.3f}, Case{0.4f, 0.5f, 1.0f}}) {
        zoom().dockPieceScale = [c] { return c.dockScale; };
        zoom().zoomAdjustK = c.fit;
        zoom().SetMaxZoom();
        EXPECT_NEAR(zoom().maxZoom, c.expected, 1e-5f) << c.dockScale;
    }
}

TEST_F(BoardZoom, SpreadingTheFingersBy108PixelsOnA1080WideScreenRaisesTheTargetByOne) {
    Start(15);
    ASSERT_EQ(platform::Screen::width(), 1080);
    zoom().maxZoom = 10.0f;
    const platform::Vector2 c = ViewCentre();
    world.Press(0, c.x - 100, c.y);
    world.Press(1, c.x + 100, c.y);
    const float before = zoom().targetZoom;
    // One frame: both fingers move apart by 54 px each.
    platform::Input::InjectPointer(0, platform::PointerPhase::Move, {c.x - 154, c.y});
    platform::Input::InjectPointer(1, platform::PointerPhase::Move, {c.x + 154, c.y});
    world.RunFrames(1);
    EXPECT_NEAR(zoom().targetZoom - before, 1.0f, 1e-4f);
    EXPECT_TRUE(zoom().isZooming);
    world.Release(0);
    world.Release(1);
    world.RunFor(0.6);
    EXPECT_FALSE(zoom().isZooming);
    EXPECT_NEAR(zoom().CurrentZoom(), zoom().targetZoom, 1e-4f);
    EXPECT_TRUE(zoom().scrollRect->enabled());
}

TEST_F(BoardZoom, APinchThatStartsOffTheViewportDoesNothingButOneStartedGoesOnAnywhere) {
    Start(15);
    const platform::Vector2 c = ViewCentre();
    const float bottom = platform::Screen::height() - 40.0f; // the dock area
    world.Pinch(c.x, bottom, 200, 600, 10);
    EXPECT_FLOAT_EQ(zoom().targetZoom, 1.0f);
    EXPECT_FALSE(zoom().isZooming);

    // Started inside, the fingers may leave the viewport.
    world.Press(0, c.x - 100, c.y);
    world.Press(1, c.x + 100, c.y);
    world.DragTo(1, c.x + 150, c.y, 2);
    ASSERT_TRUE(zoom().isZooming);
    const float started = zoom().targetZoom;
    world.DragTo(0, c.x - 200, bottom, 3); // far below the viewport, further apart
    EXPECT_GT(zoom().targetZoom, started);
    world.Release(0);
    world.Release(1);
}

TEST_F(BoardZoom, DoubleTapZoomsInAtTheTapAndOutToTheWholeCentredBoard) {
    Start(15);
    const platform::Vector2 c = ViewCentre();
    const platform::Vector2 tap{c.x - 200, c.y - 200};
    DoubleTap(tap);
    EXPECT_TRUE(world.LogContains("Double Tap/Click Detected!"));
    EXPECT_FLOAT_EQ(zoom().targetZoom, zoom().maxZoom);
    world.RunFor(0.45);
    EXPECT_TRUE(zoom().isZooming); // a 0.5 s animation
    world.RunFor(0.1);
    EXPECT_FALSE(zoom().isZooming);
    EXPECT_NEAR(zoom().CurrentZoom(), zoom().maxZoom, 1e-4f);
    // The tapped point of the board stayed under the finger: the board grew away from it.
    const platform::Vector2 b = BoardCentreOnScreen();
    EXPECT_GT(b.x, c.x);
    EXPECT_GT(b.y, c.y);

    // Zoomed in and at rest: back to the whole board, centred, in 0.2 s.
    world.RunFor(0.4); // clear of the double-tap window
    DoubleTap(c);
    EXPECT_FLOAT_EQ(zoom().targetZoom, 1.0f);
    EXPECT_TRUE(zoom().isZooming);
    world.RunFor(0.2);
    EXPECT_FALSE(zoom().isZooming);
    EXPECT_NEAR(zoom().CurrentZoom(), 1.0f, 1e-4f);
    const platform::Vector2 back = BoardCentreOnScreen();
    EXPECT_NEAR(back.x, c.x, 1.0f);
    EXPECT_NEAR(back.y, c.y, 1.0f);

    // A third quick tap makes another double tap: in again.
    world.Tap(0, c.x, c.y);
    EXPECT_EQ(world.LogCount("Double Tap/Click Detected!"), 3);
    EXPECT_FLOAT_EQ(zoom().targetZoom, zoom().maxZoom);
}

TEST_F(BoardZoom, DoubleTapDuringARunningZoomOnlyAimsItBackAtOneWithoutCentring) {
    Start(15);
    const platform::Vector2 c = ViewCentre();
    const platform::Vector2 tap{c.x - 250, c.y - 250};
    DoubleTap(tap);
    world.RunFor(0.6);
    world.RunFor(0.4);
    // A pinch that barely moves keeps an animation running around its midpoint.
    world.Pinch(tap.x, tap.y, 200, 201, 2);
    ASSERT_TRUE(zoom().isZooming);
    DoubleTap(tap);
    EXPECT_FLOAT_EQ(zoom().targetZoom, 1.0f);
    // The pinch's own 0.5 s animation eases there, not a 0.2 s centring.
    world.RunFor(0.3);
    EXPECT_TRUE(zoom().isZooming);
    world.RunFor(0.3);
    EXPECT_FALSE(zoom().isZooming);
    EXPECT_NEAR(zoom().CurrentZoom(), 1.0f, 1e-4f);
}

TEST_F(BoardZoom, TheWheelAndTrackpadZoomAroundThePointerAndCompletionReturnsToTheWholeBoard) {
    Start(15);
    const platform::Vector2 c = ViewCentre();
    platform::Input::SetMousePresent(true);
    platform::Input::InjectPointer(-1, platform::PointerPhase::Move, {c.x, c.y});
    platform::Input::InjectWheel({c.x, c.y}, {0.0f, 1.0f});
    world.RunFrames(1);
    EXPECT_NEAR(zoom().targetZoom, 1.2f, 1e-5f); // one notch: 2 × 0.1
    world.RunFor(0.6);
    EXPECT_NEAR(zoom().CurrentZoom(), 1.2f, 1e-4f);
    // A trackpad pinch spreading by 3 % of the pad zooms like two touches spreading by 3 % of
    // the screen's width.
    platform::Input::InjectPinch(0.03f);
    world.RunFrames(1);
    EXPECT_NEAR(zoom().targetZoom, 1.5f, 1e-5f);
    world.RunFor(0.6);

    // Completion brings back the whole board over 0.5 s and leaves panning off.
    for (JigsawPuzzlePart* p : board().AllPuzzleParts()) p->ppDragHandler()->GoToHome(0.1f);
    for (int i = 0; i < 600 && !world.LogContains("ZoomContent"); ++i) world.RunFrames(1);
    for (int i = 0; i < 600 && zoom().CurrentZoom() > 1.0001f; ++i) world.RunFrames(1);
    EXPECT_NEAR(zoom().CurrentZoom(), 1.0f, 1e-4f);
    world.RunFor(0.1);
    EXPECT_FALSE(zoom().isZooming);
    EXPECT_FALSE(zoom().scrollRect->enabled());
    EXPECT_FLOAT_EQ(zoom().ResetScaleAndCenter(0.5f, false), 0.0f); // already there
    // Double taps are ignored while panning is off.
    DoubleTap(c);
    EXPECT_FLOAT_EQ(zoom().targetZoom, 1.0f);
}

} // namespace
} // namespace scenetest
