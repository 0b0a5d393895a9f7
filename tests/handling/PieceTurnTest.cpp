// Turning pieces and groups on a board that turns them: taps, the join rule for turned pieces,
// the group's turn about its main piece, home only upright, and presses true to the turned shape.
#include <gtest/gtest.h>

#include <algorithm>

#include "GroupFixture.h"
#include "handling/CanDragPuzzlePart.h"
#include "platform/core/Geometry.h"

namespace handlingtest {
namespace {

// `v` as a piece turned clockwise by `degrees` carries it (node rotations count anticlockwise).
Vector2 TurnedBy(Vector2 v, float degrees) {
    return platform::Affine2D::TRS({}, -degrees, {1.0f, 1.0f}).MultiplyPoint(v);
}

class PieceTurnTest : public GroupTest {
protected:
    void SetUp() override {
        GroupTest::SetUp();
        Settle();
        board->SetPlayStyle({}, true);
    }
    // A tap on the piece: press and release without a drag.
    void TapOn(JigsawPuzzlePart& p) {
        auto e = Event(p, WorldPos(p.node()));
        Handler(p).OnPointerDown(e);
        Handler(p).OnPointerUp(e);
        Handler(p).OnPointerClick(e);
        world.RunFor(0.3);
    }
};

TEST_F(PieceTurnTest, TurnedPiecesJoinOnlyTurnedAlikeInTheirTurnedPlaceAndTurnAsAGroup) {
    JigsawPuzzlePart& a = Part(1, 1);
    JigsawPuzzlePart& b = Part(2, 1);
    TapOn(a); // docked pieces turn too
    EXPECT_EQ(a.turn(), 90);
    EXPECT_FLOAT_EQ(a.node().rotation(), -90.0f);
    Drop(a, Home(1, 1) + kShift);
    EXPECT_EQ(a.turn(), 90) << "a drag keeps the turn";
    EXPECT_FLOAT_EQ(a.node().rotation(), -90.0f);

    // Upright beside it in the unturned relation: too different to join.
    const Vector2 relation = Home(2, 1) - Home(1, 1);
    Drop(b, WorldPos(a.node()) + relation);
    EXPECT_TRUE(Groups().empty());
    // Turned alike but still in the unturned relation: no join either.
    const int sounds = SoundCount(JigsawPuzzlePart::kTurnSoundId);
    TapOn(b);
    EXPECT_EQ(SoundCount(JigsawPuzzlePart::kTurnSoundId), sounds + 1);
    Drop(b, WorldPos(a.node()) + relation);
    EXPECT_TRUE(Groups().empty());
    // In the relation turned as they are, they join and fit exactly.
    Drop(b, WorldPos(a.node()) + TurnedBy(relation, 90) + Vector2{8, -6});
    ASSERT_EQ(Groups().size(), 1u);
    JigsawPuzzleGroup& g = *Groups()[0];
    EXPECT_EQ(g.turn(), 90);
    const Vector2 off = WorldPos(b.node()) - WorldPos(a.node());
    EXPECT_NEAR(off.x, TurnedBy(relation, 90).x, 0.01f);
    EXPECT_NEAR(off.y, TurnedBy(relation, 90).y, 0.01f);
    EXPECT_NEAR(b.node().rotation(), -90.0f, 0.01f);

    // A tap turns the whole group about its main piece.
    const Vector2 aAt = WorldPos(a.node());
    TapOn(b);
    EXPECT_EQ(a.turn(), 180);
    EXPECT_EQ(b.turn(), 180);
    EXPECT_NEAR(WorldPos(a.node()).x, aAt.x, 0.01f);
    EXPECT_NEAR(WorldPos(a.node()).y, aAt.y, 0.01f);
    const Vector2 turnedOff = WorldPos(b.node()) - WorldPos(a.node());
    EXPECT_NEAR(turnedOff.x, TurnedBy(relation, 180).x, 0.01f);
    EXPECT_NEAR(turnedOff.y, TurnedBy(relation, 180).y, 0.01f);
    ExpectInvariants();
}

TEST_F(PieceTurnTest, TwoTurnedGroupsMergeInTheirTurnedRelation) {
    JigsawPuzzlePart& a = Part(1, 1);
    JigsawPuzzlePart& b = Part(2, 1);
    JigsawPuzzlePart& c = Part(1, 2);
    JigsawPuzzlePart& d = Part(2, 2);
    for (JigsawPuzzlePart* p : {&a, &b, &c, &d}) TapOn(*p);
    auto turned = [&](JigsawPuzzlePart& from, JigsawPuzzlePart& to) {
        return TurnedBy(Home(to.posX, to.posY) - Home(from.posX, from.posY), 90);
    };
    // Turned a quarter clockwise, the next row lies to the right and the next column below.
    Drop(a, Home(1, 1) + kShift);
    Drop(b, WorldPos(a.node()) + turned(a, b));
    const Vector2 away{0.0f, 1.6f * (Home(1, 2) - Home(1, 1)).magnitude()};
    Drop(c, WorldPos(a.node()) + turned(a, c) + away);
    Drop(d, WorldPos(c.node()) + turned(c, d));
    ASSERT_EQ(Groups().size(), 2u);
    DragGroup(c, Vector2{0.0f, 0.0f} - away + Vector2{8.0f, -6.0f});
    // The dropped group slides onto the turned frame and its pieces stay where they slid to.
    float largestStep = 0.0f;
    for (int frame = 0; frame < 40; ++frame) {
        const Vector2 before = WorldPos(c.node());
        world.RunFrames(1);
        largestStep = std::max(largestStep, (WorldPos(c.node()) - before).magnitude());
    }
    EXPECT_LT(largestStep, 0.1f * away.magnitude()) << "no piece jumps at the hand-over";
    ASSERT_EQ(Groups().size(), 1u);
    for (JigsawPuzzlePart* p : {&b, &c, &d}) {
        const Vector2 off = WorldPos(p->node()) - WorldPos(a.node());
        EXPECT_NEAR(off.x, turned(a, *p).x, 0.05f) << p->name();
        EXPECT_NEAR(off.y, turned(a, *p).y, 0.05f) << p->name();
        EXPECT_EQ(p->turn(), 90);
    }
    ExpectInvariants();
}

TEST_F(PieceTurnTest, ATurnedPieceOnItsHomeWaitsAndGoesHomeOnceTappedUpright) {
    JigsawPuzzlePart& corner = Part(0, 0);
    TapOn(corner);
    Drop(corner, Home(0, 0));
    EXPECT_EQ(corner.state(), State::Dragging) << "a turned piece never snaps home";
    for (int tap = 0; tap < 2; ++tap) TapOn(corner);
    EXPECT_EQ(corner.turn(), 270);
    EXPECT_EQ(corner.state(), State::Dragging);
    const int homeSounds = SoundCount("GoHomeSound");
    TapOn(corner);
    world.RunFor(0.4);
    EXPECT_EQ(corner.turn(), 0);
    EXPECT_EQ(corner.state(), State::Home);
    EXPECT_EQ(SoundCount("GoHomeSound"), homeSounds + 1);
    TapOn(corner);
    EXPECT_EQ(corner.turn(), 0) << "a piece at home no longer turns";
}

TEST_F(PieceTurnTest, PressesFollowTheTurnedShape) {
    // A piece with a tab on its right and a blank or straight top: turned a quarter clockwise,
    // the tab points down and nothing reaches out on the right.
    JigsawPuzzlePart* piece = nullptr;
    for (JigsawPuzzlePart* p : board->AllPuzzleParts())
        if (p->puzzlePartLocks.z > 0 && p->puzzlePartLocks.y <= 0) piece = p;
    ASSERT_NE(piece, nullptr);
    Drop(*piece, Home(piece->posX, piece->posY) + kShift);
    // The play scene's piece carries this test on a hit area over its image.
    ASSERT_TRUE(piece->puzzlePartImage);
    auto* test = &piece->puzzlePartImage->AddComponent<pellamo::CanDragPuzzlePart>();
    test->piece = piece;
    const float cell = piece->node().rect().width * piece->node().lossyScale().x; // as drawn
    const Vector2 centre = WorldPos(piece->node());
    const Vector2 right{0.62f * cell, 0.0f}, below{0.0f, -0.62f * cell};
    EXPECT_TRUE(test->CanDrag(centre + right)) << "the tab";
    if (piece->puzzlePartLocks.w <= 0) {
        EXPECT_FALSE(test->CanDrag(centre + below)) << "no tab below";
    }
    TapOn(*piece);
    ASSERT_EQ(piece->turn(), 90);
    EXPECT_TRUE(test->CanDrag(centre + TurnedBy(right, 90))) << "the tab, turned";
    EXPECT_FALSE(test->CanDrag(centre + right)) << "the blank, turned";
}

} // namespace
} // namespace handlingtest
