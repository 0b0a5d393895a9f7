// Piece groups: made by a drop next to a loose neighbour, pulling in loose pieces, merging with
// other groups in both join orders (also several at once), going home as a whole, sliding back
// from over the docks, the board's clears, and one join driven through the input layer.

#include <gtest/gtest.h>

#include "GroupFixture.h"
#include "board/JigsawPuzzlePartDescriber.h"
#include "board/MyPuzzleSoftShadow.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/SoftShadow.h"
#include "shell/AdNotifications.h"

namespace handlingtest {
namespace {

TEST_F(GroupTest, ADropNextToALooseNeighbourMakesAGroupOnTheNeighbour) {
    Settle();
    JigsawPuzzlePart& a = Part(1, 1);
    JigsawPuzzlePart& b = Part(2, 1);
    JigsawPuzzlePart& c = Part(1, 2);
    Drop(a, Home(1, 1) + kShift);
    const Vector2 aAt = WorldPos(a.node());

    // A quarter cell is 56.25 here: 60 off is too far to join, and the piece simply lies loose.
    Drop(c, Home(1, 2) + kShift + Vector2{0.0f, 60.0f});
    EXPECT_EQ(c.state(), State::Dragging);
    EXPECT_TRUE(Groups().empty());

    const int sounds = SoundCount("GoHomeSound");
    const Vector2 off{30.0f, -35.0f}; // 46 from the exact place: close enough
    Grab(b);
    DragTo(b, Home(2, 1) + kShift + off, 20);
    Release(b, Home(2, 1) + kShift + off);
    ASSERT_EQ(Groups().size(), 1u);
    JigsawPuzzleGroup& g = *Groups()[0];
    EXPECT_EQ(g.name(), "Group-" + a.name());
    EXPECT_EQ(a.state(), State::Grouped);
    EXPECT_EQ(SoundCount("GoHomeSound"), sounds + 1);
    world.RunFor(0.1);
    EXPECT_EQ(b.state(), State::Moving) << "the dropped piece flies in";
    world.RunFor(0.2);
    EXPECT_EQ(b.state(), State::Grouped);
    EXPECT_EQ(WorldPos(a.node()), aAt) << "the neighbour stays still";
    ExpectFitted(a, b);
    ASSERT_EQ(g.puzzlePartList.size(), 2u);
    EXPECT_EQ(g.puzzlePartList[0].Get(), &a);
    EXPECT_EQ(g.puzzlePartList[1].Get(), &b);
    EXPECT_FALSE(a.dock);
    EXPECT_FALSE(b.dock);
    ExpectInvariants();

    // The automation channel names each piece's group.
    auto& describer = b.node().AddComponent<pellamo::JigsawPuzzlePartDescriber>();
    nlohmann::ordered_json out;
    describer.DescribeState(out);
    EXPECT_EQ(out["piece"]["group"], "Group-" + a.name());
    EXPECT_EQ(out["piece"]["state"], "Grouped");
}

TEST_F(GroupTest, ADroppedGroupPullsInALooseNeighbourAndStaysPut) {
    Settle();
    JigsawPuzzleGroup& g = MakeGroup({{1, 1}, {2, 1}}, kShift);
    JigsawPuzzlePart& c = Part(1, 2);
    const Vector2 up{0.0f, 200.0f};
    Drop(c, Home(1, 2) + kShift + up);
    ASSERT_EQ(c.state(), State::Dragging);

    DragGroup(Part(1, 1), up + Vector2{10.0f, 5.0f});
    const Vector2 groupAt = WorldPos(g.node());
    world.RunFor(0.1);
    EXPECT_EQ(c.state(), State::Moving);
    world.RunFor(0.3);
    EXPECT_EQ(c.state(), State::Grouped);
    EXPECT_EQ(WorldPos(g.node()), groupAt) << "the group itself does not move";
    EXPECT_EQ(g.node().parent(), board->puzzleRootObj.Get());
    EXPECT_EQ(g.state, JigsawPuzzleGroup::State::Dragging) << "kept after the drop";
    ASSERT_EQ(g.puzzlePartList.size(), 3u);
    EXPECT_EQ(g.puzzlePartList[2].Get(), &c);
    ExpectFitted(Part(1, 1), c);
    ExpectFitted(Part(1, 1), Part(2, 1));
    ExpectInvariants();
}

class GroupJoinOrderTest : public GroupTest, public ::testing::WithParamInterface<bool> {};

// A is dropped onto B: with drag-to-fixed A moves onto B and goes; otherwise B moves onto A.
TEST_P(GroupJoinOrderTest, AGroupDroppedOnAnotherMergesInTheChosenOrder) {
    Settle();
    board->GroupJoinOrderDragToFixed = GetParam();
    const Vector2 up{0.0f, 300.0f};
    platform::Ref<JigsawPuzzleGroup> a = &MakeGroup({{1, 1}, {2, 1}}, kShift);
    platform::Ref<JigsawPuzzleGroup> b = &MakeGroup({{1, 2}, {2, 2}}, kShift + up);
    ASSERT_NE(a.Get(), b.Get());
    const Vector2 bAt = WorldPos(b->node());

    DragGroup(Part(1, 1), up + Vector2{12.0f, -8.0f});
    const Vector2 aAt = WorldPos(a->node());
    EXPECT_EQ(world.LogCount("doJoinThisPuzzleGroup("), 1);
    world.RunFor(0.1);
    JigsawPuzzleGroup& mover = GetParam() ? *a : *b;
    const Vector2 moving = WorldPos(mover.node());
    EXPECT_NE(moving, GetParam() ? aAt : bAt) << "the moving group is on its way";
    EXPECT_EQ(WorldPos((GetParam() ? *b : *a).node()), GetParam() ? bAt : aAt) << "the other stays";
    world.RunFor(0.4);

    platform::Ref<JigsawPuzzleGroup> kept = GetParam() ? b : a;
    platform::Ref<JigsawPuzzleGroup> gone = GetParam() ? a : b;
    EXPECT_FALSE(gone) << "the merged group is destroyed";
    ASSERT_TRUE(kept);
    EXPECT_EQ(WorldPos(kept->node()), GetParam() ? bAt : aAt);
    ASSERT_EQ(kept->puzzlePartList.size(), 4u);
    const std::vector<std::pair<int, int>> order =
        GetParam() ? std::vector<std::pair<int, int>>{{1, 2}, {2, 2}, {1, 1}, {2, 1}}
                   : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(kept->puzzlePartList[i].Get(), &Part(order[i].first, order[i].second)) << i;
    for (auto [x, y] : order) ExpectFitted(Part(1, 1), Part(x, y));
    EXPECT_EQ(kept->state, JigsawPuzzleGroup::State::none) << "never dragged, or back to none after its join";
    ExpectInvariants();
}

// One drop touching two groups at once merges all three into one group, each merged group
// handing over once; then clears keep the invariants, and a new puzzle leaves no group behind.
TEST_P(GroupJoinOrderTest, ADropTouchingTwoGroupsMergesAllThreeAndClearsKeepEveryPieceOnce) {
    Settle();
    board->GroupJoinOrderDragToFixed = GetParam();
    // Every piece carries the soft shadow, so the hand-over of shadows is checked too.
    for (JigsawPuzzlePart* p : board->AllPuzzleParts()) {
        p->node().AddComponent<platform::SoftShadow>();
        p->node().AddComponent<pellamo::MyPuzzleSoftShadow>();
    }
    MakeGroup({{1, 2}, {1, 1}}, kShift);
    MakeGroup({{3, 2}, {3, 1}}, kShift);
    const Vector2 down{0.0f, -220.0f};
    platform::Ref<JigsawPuzzleGroup> d = &MakeGroup({{2, 2}, {2, 3}}, kShift + down);
    ASSERT_EQ(Groups().size(), 3u);
    ExpectInvariants();

    DragGroup(Part(2, 2), -down + Vector2{8.0f, 6.0f});
    world.RunFor(0.6);
    ASSERT_EQ(Groups().size(), 1u);
    JigsawPuzzleGroup& all = *Groups()[0];
    EXPECT_EQ(all.PuzzlePartCount(), 6);
    EXPECT_EQ(static_cast<bool>(d), !GetParam()) << "the dropped group stays only when it is the master";
    for (auto [x, y] : std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}})
        ExpectFitted(Part(1, 2), Part(x, y));
    ExpectInvariants();
    for (const auto& ref : all.puzzlePartList)
        EXPECT_TRUE(ref->GetComponent<pellamo::MyPuzzleSoftShadow>()->IsGroupShadow()) << ref->name();
    EXPECT_EQ(world.LogCount("DeleteGroupShadowObj(): not group shadow"), 0);

    // Clearing loose pieces sends them to the docks; the group stays as it is.
    Drop(Part(0, 3), Home(0, 3) + Vector2{300.0f, -100.0f});
    ASSERT_EQ(Part(0, 3).state(), State::Dragging);
    board->ClearUnplacedPuzzlePartsAnimated();
    world.RunFor(0.5);
    EXPECT_EQ(Part(0, 3).state(), State::Docked);
    EXPECT_EQ(all.PuzzlePartCount(), 6);
    ExpectInvariants();

    // A new puzzle clears every piece and group.
    board->Generate(4, 4);
    world.RunFrames(1);
    EXPECT_TRUE(Groups().empty());
    EXPECT_TRUE(board->RootSurface().GetComponentsInChildren<JigsawPuzzleGroup>().empty());
    ExpectInvariants();
}

INSTANTIATE_TEST_SUITE_P(DragToFixed, GroupJoinOrderTest, ::testing::Bool());

TEST_F(GroupTest, AGroupGoesHomeOnlyNextToAPlacedPieceAndReportsEveryPiece) {
    Settle();
    JigsawPuzzlePart& a = Part(1, 1);
    JigsawPuzzlePart& b = Part(2, 1);
    platform::Ref<JigsawPuzzleGroup> g = &MakeGroup({{1, 1}, {2, 1}}, kShift);

    // Inner pieces near home with no placed neighbour: the group stays where it was dropped.
    DragGroup(a, -kShift + Vector2{10.0f, 10.0f});
    world.RunFor(0.4);
    ASSERT_TRUE(g);
    EXPECT_EQ(a.state(), State::Grouped);

    // A neighbour goes home beside it: the group, lying on its home, locks in after it.
    const std::size_t ads = pellamo::AdNotifications::Posted().size() + 1;
    const int sounds = SoundCount("GoHomeSound") + 1;
    Drop(Part(0, 1), Home(0, 1));
    ASSERT_EQ(Part(0, 1).state(), State::Home);
    EXPECT_EQ(SoundCount("GoHomeSound"), sounds + 1);
    world.RunFor(0.4);
    EXPECT_FALSE(g) << "the group is gone once its pieces are placed";
    for (JigsawPuzzlePart* p : {&a, &b}) {
        EXPECT_EQ(p->state(), State::Home) << p->name();
        EXPECT_FALSE(p->puzzleGroup);
        EXPECT_EQ(p->node().parent(), board->puzzleRootObj.Get());
        EXPECT_NEAR(WorldPos(p->node()).x, Home(p->posX, p->posY).x, 1e-2f);
        EXPECT_NEAR(WorldPos(p->node()).y, Home(p->posX, p->posY).y, 1e-2f);
    }
    // Reported one by one in list order; each moved to the front, so the last is first.
    const auto& posted = pellamo::AdNotifications::Posted();
    ASSERT_EQ(posted.size(), ads + 2);
    EXPECT_EQ(posted[ads], 3);
    EXPECT_EQ(posted[ads + 1], 3);
    EXPECT_EQ(b.node().GetSiblingIndex(), 0);
    EXPECT_EQ(a.node().GetSiblingIndex(), 1);
    ExpectInvariants();
}

// Dropped over the trays, a group takes no dock and slides back until the pressed piece is in
// the board's view; the rest of the group may stay outside.
TEST_F(GroupTest, AGroupDroppedOverTheDocksTakesNoDockAndSlidesBackIntoView) {
    platform::Node& viewport = CentredChild(board->RootSurface(), "Viewport", {900.0f, 900.0f}, {0.0f, 240.0f});
    board->parentScrollView = &viewport;
    Settle();
    JigsawPuzzleGroup& g = MakeGroup({{1, 1}, {1, 2}}, kShift);
    JigsawPuzzlePart& pressed = Part(1, 2);
    const int docks = Tray(0).DockCount();
    const Vector2 overTray{WorldPos(pressed.node()).x, 520.0f}; // the upper tray's row
    DragGroup(pressed, overTray - WorldPos(pressed.node()), &Tray(0));
    EXPECT_EQ(Tray(0).DockCount(), docks) << "a grouped piece gets no dock";
    EXPECT_FALSE(pressed.dock);
    EXPECT_TRUE(world.LogContains("isins=False"));
    world.RunFor(0.3);
    const Vector2 local = viewport.InverseTransformPoint(pressed.node().position()).xy();
    EXPECT_TRUE(viewport.rect().Contains(local)) << local.x << ", " << local.y;
    EXPECT_LT(WorldPos(Part(1, 1).node()).y, 750.0f) << "the piece below stays outside";
    EXPECT_EQ(g.node().parent(), board->puzzleRootObj.Get());
    ExpectFitted(Part(1, 1), pressed);
    ExpectInvariants();
}

// The whole road through the input layer: pieces pressed, dragged and released by a finger in
// screen pixels make a group, and the group dragged by a finger pulls in a third piece.
TEST_F(GroupTest, FingerDragsMakeAGroupAndDragItOntoALoosePiece) {
    board->RootSurface().AddComponent<platform::Canvas>();
    Settle();
    for (JigsawPuzzlePart* p : board->AllPuzzleParts()) {
        platform::Node& hit = *p->raycastImage;
        hit.SetAnchorMin({0, 0});
        hit.SetAnchorMax({1, 1});
        hit.SetSizeDelta({0, 0});
        hit.AddComponent<platform::Graphic>().raycastTarget = true;
    }
    auto fingerDrag = [this](JigsawPuzzlePart& p, Vector2 to) {
        const Vector2 from = platform::Screen::WorldToScreen(WorldPos(p.node()));
        const Vector2 end = platform::Screen::WorldToScreen(to);
        world.Press(0, from.x, from.y);
        world.DragTo(0, end.x, end.y, 45); // long enough for the grab offset to slide to zero
        world.Release(0);
        world.RunFor(0.4);
    };
    JigsawPuzzlePart& a = Part(1, 1);
    JigsawPuzzlePart& b = Part(2, 1);
    JigsawPuzzlePart& c = Part(1, 2);
    fingerDrag(a, Home(1, 1) + kShift);
    fingerDrag(c, Home(1, 2) + kShift + Vector2{0.0f, 180.0f});
    fingerDrag(b, Home(2, 1) + kShift + Vector2{15.0f, 10.0f});
    ASSERT_TRUE(a.puzzleGroup);
    EXPECT_EQ(b.puzzleGroup, a.puzzleGroup);
    EXPECT_EQ(c.state(), State::Dragging);

    // A group keeps its grab point under the finger: a press off the pivot moves it by the
    // finger's way.
    const Vector2 grab = platform::Screen::WorldToScreen(WorldPos(b.node()) + Vector2{20.0f, 20.0f});
    world.Press(0, grab.x, grab.y);
    world.DragTo(0, grab.x + 5.0f, grab.y - 180.0f - 8.0f, 20); // screen y grows downwards
    world.Release(0);
    world.RunFor(0.4);
    EXPECT_EQ(c.puzzleGroup, a.puzzleGroup) << "the loose piece was pulled in";
    EXPECT_EQ(c.state(), State::Grouped);
    ExpectFitted(a, c);
    ExpectFitted(a, b);
    ExpectInvariants();
}

} // namespace
} // namespace handlingtest
