// The drop decision of a released piece: back into its own dock, loose on the board, back onto
// the board or into its dock from outside, home next to a placed neighbour; and the dock flight
// whose dock vanishes on the way.

#include <gtest/gtest.h>

#include "HandlingFixture.h"
#include "handling/SetUIDragThreshold.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "shell/AdNotifications.h"

namespace handlingtest {
namespace {

TEST_F(HandlingTest, DropInsideTheOwnTraySnapsBackAtOnceWithoutSound) {
    Settle();
    JigsawPuzzlePart& p = DockedPieceIn(0);
    PuzzlePartDock* dock = p.dock.Get();
    const int traysDocks = Tray(0).DockCount();
    auto* scroll = Tray(0).node().GetComponent<RecordingScrollView>();
    const int sounds = SoundCount("GoToDockSound");
    Grab(p);
    DragTo(p, WorldPos(p.node()) + Vector2{60.0f, 10.0f}, 3);
    EXPECT_EQ(p.state(), State::Docked) << "over its own tray the piece counts as docked";
    EXPECT_EQ(scroll->begins, 1);
    EXPECT_EQ(scroll->drags, 3) << "the tray scrolls along with the finger";

    // Released over a neighbouring dock of the same tray: that drop changes nothing.
    std::vector<platform::Ref<PuzzlePartDock>> list;
    Tray(0).AddDocksToList(list);
    Release(p, WorldPos(p.node()), list.at(2).Get());
    EXPECT_EQ(p.state(), State::Docked) << "the zero-length flight completes inside the call";
    EXPECT_EQ(p.node().parent(), &dock->node());
    EXPECT_EQ(p.dock.Get(), dock);
    EXPECT_EQ(Tray(0).DockCount(), traysDocks);
    EXPECT_EQ(scroll->ends, 1);
    EXPECT_EQ(SoundCount("GoToDockSound"), sounds);
    world.RunFrames(3);
    EXPECT_TRUE(platform::Ref<PuzzlePartDock>(dock));
}

TEST_F(HandlingTest, PulledOutThePieceCollapsesItsDockAndStaysLooseOnTheBoard) {
    Settle();
    JigsawPuzzlePart& p = DockedPieceIn(0);
    platform::Ref<PuzzlePartDock> dock = p.dock.Get();
    Grab(p);
    DragTo(p, WorldPos(p.node()) + Vector2{0.0f, 400.0f}, 10);
    EXPECT_FALSE(p.dock) << "the dock lets go while the finger is still down";
    EXPECT_EQ(p.state(), State::Dragging);
    world.RunFor(0.3);
    EXPECT_FALSE(dock) << "the collapsed dock is gone";

    const Vector2 drop = kBoardCentre + Vector2{30.0f, -20.0f};
    DragTo(p, drop, 30); // the grab offset has slid to the pivot by now
    Release(p, drop);
    world.RunFrames(2);
    EXPECT_EQ(p.state(), State::Dragging);
    EXPECT_EQ(p.node().parent(), board->puzzleRootObj.Get());
    EXPECT_NEAR(WorldPos(p.node()).x, drop.x, 0.01f);
    EXPECT_NEAR(WorldPos(p.node()).y, drop.y, 0.01f);
}

TEST_F(HandlingTest, ReleasedOutsideBoardAndTraysAPieceWithADockFliesBackWithSound) {
    Settle();
    JigsawPuzzlePart& p = DockedPieceIn(1); // lower tray: its row spans world y 110…360
    PuzzlePartDock* dock = p.dock.Get();
    const int sounds = SoundCount("GoToDockSound");
    Grab(p);
    const Vector2 below{WorldPos(p.node()).x, 100.0f}; // under the dock area, dock not collapsed
    DragTo(p, below, 3);
    ASSERT_TRUE(p.dock);
    Release(p, below);
    EXPECT_EQ(SoundCount("GoToDockSound"), sounds + 1);
    world.RunFor(0.2);
    EXPECT_EQ(p.state(), State::Moving);
    world.RunFor(0.2);
    EXPECT_EQ(p.state(), State::Docked);
    EXPECT_EQ(p.node().parent(), &dock->node());
}

TEST_F(HandlingTest, ReleasedAboveTheBoardALoosePieceSlidesBackOntoIt) {
    Settle();
    JigsawPuzzlePart& p = DockedPieceIn(0);
    const int sounds = SoundCount("GoToDockSound");
    Grab(p);
    DragTo(p, kBoardCentre, 12);
    world.RunFor(0.6);
    ASSERT_FALSE(p.dock);
    // 650 above the centre; the first 5 % step on the 900-high root is 35 % of the way in.
    const Vector2 above = kBoardCentre + Vector2{0.0f, 650.0f};
    DragTo(p, above, 4);
    Release(p, above);
    world.RunFor(0.1);
    EXPECT_EQ(p.state(), State::Moving);
    world.RunFor(0.1);
    EXPECT_EQ(p.state(), State::Dragging) << "it slides back and lies loose again";
    EXPECT_EQ(p.node().parent(), board->puzzleRootObj.Get());
    EXPECT_NEAR(WorldPos(p.node()).x, kBoardCentre.x, 0.01f);
    EXPECT_NEAR(WorldPos(p.node()).y, kBoardCentre.y + 650.0f * 0.65f, 0.05f);
    EXPECT_EQ(SoundCount("GoToDockSound"), sounds);
}

TEST_F(HandlingTest, ReleasedNearHomeAPieceGoesHomeOnlyNextToAPlacedNeighbour) {
    Settle();
    JigsawPuzzlePart& inner = Part(1, 1);
    const Vector2 nearHome = Vector2{90.0f + 1.5f * 225.0f, 750.0f + 1.5f * 225.0f} + Vector2{20.0f, -15.0f};

    // No neighbour at home: the connection rule keeps it loose where it was released.
    Grab(inner);
    DragTo(inner, nearHome, 40);
    Release(inner, nearHome);
    world.RunFor(0.3);
    EXPECT_EQ(inner.state(), State::Dragging);
    EXPECT_EQ(SoundCount("GoHomeSound"), 0);

    // Its left neighbour (an edge piece) goes home: the loose piece lying on its own home locks
    // in after it, with the same 0.2 s flight and sound as a drop.
    const size_t adsBefore = pellamo::AdNotifications::Posted().size();
    JigsawPuzzlePart& left = Part(0, 1);
    const Vector2 leftHome{90.0f + 0.5f * 225.0f, 750.0f + 1.5f * 225.0f};
    Grab(left);
    DragTo(left, leftHome, 40);
    Release(left, leftHome);
    world.RunFor(0.3);
    ASSERT_EQ(left.state(), State::Home);
    EXPECT_EQ(inner.state(), State::Moving);
    world.RunFor(0.3);
    EXPECT_EQ(SoundCount("GoHomeSound"), 2);
    EXPECT_EQ(inner.state(), State::Home);
    EXPECT_EQ(inner.node().parent(), board->puzzleRootObj.Get());
    EXPECT_EQ(inner.node().GetSiblingIndex(), 0) << "placed pieces draw beneath loose ones";
    const Vector2 home = board->GetPuzzlePartAnchoredHomePos(inner);
    EXPECT_NEAR(inner.node().anchoredPosition().x, home.x, 1e-3f);
    EXPECT_NEAR(inner.node().anchoredPosition().y, home.y, 1e-3f);
    const auto& ads = pellamo::AdNotifications::Posted();
    ASSERT_EQ(ads.size(), adsBefore + 2) << "the board heard of both placed pieces";
    EXPECT_EQ(ads.back(), 3) << "PuzzlePartHome";
}

// Two fingers belong to the board zoom: the piece waits where it is, then follows the finger left.
TEST_F(HandlingTest, ASecondFingerFreezesTheDraggedPieceAndFocusLossFinishesTheDrag) {
    Settle();
    JigsawPuzzlePart& p = DockedPieceIn(0);
    Grab(p);
    DragTo(p, kBoardCentre, 40);
    const Vector2 held = WorldPos(p.node());
    platform::Input::InjectPointer(0, platform::PointerPhase::Down, platform::Screen::WorldToScreen(kBoardCentre));
    platform::Input::InjectPointer(1, platform::PointerPhase::Down, {100.0f, 100.0f});
    platform::Input::BeginFrame(); // the test world does not pump input itself

    ASSERT_EQ(platform::Input::touchCount(), 2);
    MoveTo(p, kBoardCentre + Vector2{100.0f, 0.0f});
    EXPECT_EQ(WorldPos(p.node()), held);
    EXPECT_TRUE(world.LogContains("* OnDrag: IsMultituch == true"));

    platform::Input::InjectPointer(1, platform::PointerPhase::Up, {100.0f, 100.0f});
    platform::Input::BeginFrame(); // the lifted finger still counts in the frame it ends
    platform::Input::BeginFrame();
    ASSERT_EQ(platform::Input::touchCount(), 1);
    MoveTo(p, kBoardCentre + Vector2{100.0f, 0.0f});
    EXPECT_NEAR(WorldPos(p.node()).x, kBoardCentre.x + 100.0f, 0.01f);

    // Focus comes back while the piece is still held: the drag ends where the piece is.
    static_cast<platform::Component&>(Handler(p)).OnApplicationFocus(true);
    EXPECT_FALSE(Handler(p).IsDragging());
    EXPECT_EQ(p.node().parent(), board->puzzleRootObj.Get());
    EXPECT_EQ(p.state(), State::Dragging);
}

TEST(SetUIDragThresholdTest, ThresholdGrowsWithDensityNeverShrinks) {
    EXPECT_EQ(pellamo::SetUIDragThreshold::ThresholdFor(160.0f, 10), 10);
    EXPECT_EQ(pellamo::SetUIDragThreshold::ThresholdFor(480.0f, 10), 30);
    EXPECT_EQ(pellamo::SetUIDragThreshold::ThresholdFor(420.0f, 10), 26); // 26.25, whole part
    EXPECT_EQ(pellamo::SetUIDragThreshold::ThresholdFor(96.0f, 10), 10);
    EXPECT_EQ(pellamo::SetUIDragThreshold::ThresholdFor(0.0f, 10), 10); // density unknown
}

// A dock removed or destroyed during the flight must not strand the piece.
class VanishingDockTest : public HandlingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(VanishingDockTest, ADockFlightWhoseDockVanishesEndsInANewDock) {
    Settle();
    JigsawPuzzlePart& p = DockedPieceIn(0);
    Grab(p);
    DragTo(p, kBoardCentre, 12);
    Release(p, kBoardCentre);
    world.RunFor(0.3);
    ASSERT_FALSE(p.dock);

    PuzzlePartDock* first = docks->CreateDock(p);
    platform::Ref<PuzzlePartDock> firstRef = first;
    Handler(p).GoToDock(0.3f, false);
    world.RunFor(0.1);
    if (GetParam()) platform::Node::Destroy(&first->node());
    else first->RemoveDock();
    world.RunFor(0.6);
    EXPECT_FALSE(firstRef);
    ASSERT_TRUE(p.dock);
    EXPECT_EQ(p.state(), State::Docked);
    EXPECT_EQ(p.node().parent(), &p.dock->node());
    EXPECT_TRUE(p.dock->IsDockInitialized());
}

INSTANTIATE_TEST_SUITE_P(RemovedOrDestroyed, VanishingDockTest, ::testing::Bool());

} // namespace
} // namespace handlingtest
