// Presses on the play board: the three board buttons' states over a game, presses in a piece's
// transparent gap reaching what lies behind it, the grab offset taken at the press, and a piece
// held over its tray saved as docked.
#include <algorithm>

#include "board/PuzzleSaver.h"
#include "handling/CanDragHitTestFilter.h"
#include "handling/PellamoButtonClearUnplaced.h"
#include "handling/PellamoButtonControl.h"
#include "handling/PellamoButtonImageHintOnOff.h"
#include "handling/PellamoButtonShowHideInnerPuzzleParts.h"
#include "handling/PuzzlePartDragHandler.h"
#include "platform/ui/GraphicHitTester.h"
#include "scenes/PlaySceneFixture.h"
#include "shell/MyTweenButton.h"

namespace scenetest {
namespace {

using pellamo::PellamoButtonControl;

class BoardInput : public PlaySceneTest {
protected:
    platform::Vector2 ViewCentre() {
        return platform::Screen::WorldToScreen(board().parentScrollView->position().xy());
    }
    /// Drags a docked piece up onto the board at `to` and lets it settle there.
    JigsawPuzzlePart& DropLoose(platform::Vector2 to) {
        JigsawPuzzlePart* p = VisibleDockedPiece(false);
        EXPECT_NE(p, nullptr);
        const platform::Vector2 from = ScreenOf(p->node());
        world.Press(-1, from.x, from.y);
        world.DragTo(-1, from.x, from.y - 150, 5); // upwards first: a sideways drag scrolls the tray
        world.DragTo(-1, to.x, to.y, 15);
        world.Release(-1);
        world.RunFor(0.6);
        EXPECT_FALSE(p->dock) << p->node().name();
        return *p;
    }
    PellamoButtonControl& Control(const char* name) {
        return *board().RootSurface().Find(name)->GetComponent<PellamoButtonControl>();
    }
    /// Screen point of `normalised` (0..1 from the bottom-left) over the piece's image.
    static platform::Vector2 OnImage(const JigsawPuzzlePart& p, platform::Vector2 normalised) {
        const platform::Node& image = *p.puzzlePartImage;
        const platform::Rect r = image.rect();
        const platform::Vector3 world =
            image.TransformPoint({r.x + r.width * normalised.x, r.y + r.height * normalised.y, 0});
        return platform::Screen::WorldToScreen(world.xy());
    }
    static platform::Node* PieceHitAt(platform::Vector2 screen) {
        platform::Node* hit = platform::GraphicHitTester::FrontmostHit(platform::Screen::ScreenToWorld(screen));
        for (platform::Node* n = hit; n; n = n->parent())
            if (n->GetComponent<JigsawPuzzlePart>()) return n;
        return nullptr;
    }
};

TEST_F(BoardInput, TheBoardButtonsFollowTheGame) {
    pellamo::AppSettings::SetShowHintImage(true);
    Start(6);
    PellamoButtonControl& clear = Control("Clear Unplaced Button");
    PellamoButtonControl& inner = Control("Inner Pieces Button");
    PellamoButtonControl& hint = Control("Hint Button");
    EXPECT_FALSE(clear.IsEnabled()); // nothing loose yet
    EXPECT_FALSE(clear.node().GetComponent<pellamo::MyTweenButton>()->enabled());
    EXPECT_TRUE(inner.IsEnabled());

    // A piece dropped loose enables the clear button within 0.2 s and switches the hint off.
    auto* hintButton = hint.GetComponent<pellamo::PellamoButtonImageHintOnOff>();
    const bool before = hint.IsSelected();
    hintButton->OnClick(); // a click toggles, whatever the state
    EXPECT_NE(hint.IsSelected(), before);
    if (!hint.IsSelected()) hintButton->OnClick();
    EXPECT_TRUE(hint.IsSelected());
    EXPECT_TRUE(pellamo::AppSettings::ShowHintImage());
    JigsawPuzzlePart& loose = DropLoose(ViewCentre());
    world.RunFor(0.25);
    EXPECT_TRUE(clear.IsEnabled());
    EXPECT_TRUE(clear.node().GetComponent<pellamo::MyTweenButton>()->enabled());
    EXPECT_FALSE(hint.IsSelected());
    EXPECT_FALSE(pellamo::AppSettings::ShowHintImage());
    EXPECT_TRUE(hint.IsEnabled());

    // Hiding the inner pieces selects the inner button.
    inner.GetComponent<pellamo::PellamoButtonShowHideInnerPuzzleParts>()->OnClick();
    world.RunFor(1.0);
    EXPECT_TRUE(board().HasHiddenInnerPuzzleParts());
    EXPECT_TRUE(inner.IsSelected());

    // Back to the trays: nothing loose, the clear button goes grey again.
    clear.GetComponent<pellamo::PellamoButtonClearUnplaced>()->OnClick();
    world.RunFor(1.5);
    EXPECT_NE(loose.state(), State::Dragging);
    EXPECT_FALSE(board().HasUnplacedPuzzlePartsOnMovingRoot());
    EXPECT_FALSE(clear.IsEnabled());
}

TEST(PellamoButtonControlTest, StartsUnsetAndDeselectsWhenDisabled) {
    TestWorld world;
    platform::Node& root = platform::Node::CreateRoot("Button");
    platform::Node& frame = root.AddChild("Frame");
    auto& control = root.AddComponent<PellamoButtonControl>();
    control.buttonFrame = &frame;
    EXPECT_FALSE(control.IsSelected());
    EXPECT_FALSE(control.IsEnabled());
    control.SetIsSelected(false); // the first write applies even with the value read back
    EXPECT_FALSE(frame.activeSelf());
    control.SetIsEnabled(true);
    control.SetIsSelected(true);
    EXPECT_TRUE(frame.activeSelf());
    control.SetIsEnabled(false);
    EXPECT_FALSE(control.IsSelected());
    EXPECT_FALSE(frame.activeSelf());
    control.SetIsSelected(true); // a disabled button may still show a state
    EXPECT_TRUE(frame.activeSelf());
}

TEST_F(BoardInput, APressInTheGapBesideATabReachesWhatLiesBehind) {
    Start(6);
    const platform::Vector2 c = ViewCentre();
    JigsawPuzzlePart& below = DropLoose({c.x - 60, c.y});
    JigsawPuzzlePart& above = DropLoose({c.x + 60, c.y}); // drawn on top, overlapping `below`
    ASSERT_TRUE(above.coverage().HasCoverage());

    // The corner of a piece image is always clear of the outline: it is no hit on that piece.
    const platform::Vector2 corner = OnImage(above, {0.03f, 0.03f});
    EXPECT_NE(PieceHitAt(corner), &above.node());
    EXPECT_EQ(PieceHitAt(OnImage(above, {0.5f, 0.5f})), &above.node());

    // Where the pieces overlap, the top one takes the point only where it is solid.
    const platform::Vector2 mid = OnImage(below, {0.5f, 0.5f});
    platform::Node* hit = PieceHitAt(mid);
    ASSERT_NE(hit, nullptr);
    const platform::Vector3 local3 = above.puzzlePartImage->InverseTransformPoint(platform::Screen::ScreenToWorld(mid));
    const platform::Rect r = above.puzzlePartImage->rect();
    const bool solidAbove = above.coverage().IsSolidAt({(local3.x - r.x) / r.width, (local3.y - r.y) / r.height});
    EXPECT_EQ(hit, solidAbove ? &above.node() : &below.node());

    // With the filter's test off every hit stays: the corner belongs to the piece again.
    board().RootSurface().GetComponent<pellamo::CanDragHitTestFilter>()->DoCanDragTest = false;
    EXPECT_EQ(PieceHitAt(corner), &above.node());
}

TEST_F(BoardInput, TheGrabOffsetIsTakenWhereTheFingerPressed) {
    Start(6);
    JigsawPuzzlePart& p = DropLoose(ViewCentre());
    const platform::Vector2 centre = ScreenOf(p.node());
    // Pressed at the centre, one jump well past the drag threshold: the piece is under the
    // finger at once, not a threshold behind it.
    world.Press(-1, centre.x, centre.y);
    world.MoveTo(-1, centre.x + 60, centre.y + 40);
    ASSERT_EQ(p.state(), State::Dragging);
    const platform::Vector2 now = ScreenOf(p.node());
    EXPECT_NEAR(now.x, centre.x + 60, 0.5f);
    EXPECT_NEAR(now.y, centre.y + 40, 0.5f);
    world.Release(-1);
}

TEST_F(BoardInput, APieceHeldOverItsTrayAtQuitIsSavedAsDocked) {
    Start(6);
    JigsawPuzzlePart* p = VisibleDockedPiece(false);
    ASSERT_NE(p, nullptr);
    const platform::Vector2 from = ScreenOf(p->node());
    world.Press(-1, from.x, from.y);
    world.DragTo(-1, from.x, from.y - 150, 5); // out of the tray: a loose piece on the finger
    world.DragTo(-1, from.x, from.y, 5);       // and back over it, still held
    ASSERT_TRUE(pellamo::PuzzleSaver::IsHeldOverTheTrays(board(), *p));
    const auto saver = pellamo::PuzzleSaver::FromBoard(board(), "test");
    for (const auto& entry : saver.puzzlePartsMoving) EXPECT_NE(entry.name, p->node().name());
    world.Release(-1);
}

} // namespace
} // namespace scenetest
