// The piece: state changes, the lift scale animation, neighbour tests and the baked image.

#include <algorithm>
#include <memory>

#include "board/BoardFixture.h"
#include "board/MyPuzzleSoftShadow.h"
#include "catalogue/PuzzleLevels.h"

namespace boardtest {
namespace {

using platform::Vector2;

// Adds a hand-filled square grid to the board fixture. Tests then reach a piece by its cell
// through puzzleParts(x, y), change its state or position directly and run frames only where an
// animation or a delayed event matters.
class PieceTest : public BoardTest {
protected:
    // A 6×6 grid made by hand (no drop-down), every piece at home.
    void MakeGrid(int n = 6) {
        Build(false);
        pellamo::PuzzleLevels::SetCurrentPuzzleInfo(std::nullopt); // the first frame starts nothing
        // The grid is sized first, then each piece is made and entered in its cell. SetPuzzlePart
        // is a separate step because MakePuzzlePart only returns the new piece.
        board().AllocateGrid(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                JigsawPuzzlePart& p = board().MakePuzzlePart(x, y);
                board().SetPuzzlePart(x, y, p);
                // Only the position is home. No state is set here, so each test sets the states it
                // needs.
                p.node().SetAnchoredPosition(board().GetPuzzlePartAnchoredHomePos(x, y));
            }
    }
};

TEST_F(PieceTest, NameCarriesCellAndLocks) {
    Build(false);
    board().AllocateGrid(6, 6);
    // The four locks are printed in the order x, y, z, w after the cell, and the same text serves
    // as node name and in the log.
    JigsawPuzzlePart& p = board().MakePuzzlePart(2, 3, {-5, 4, 7, -1});
    EXPECT_EQ(p.PuzzlePartName(), "2:3 (-5,4,7,-1)");
    EXPECT_EQ(p.node().name(), "2:3 (-5,4,7,-1)");
    EXPECT_TRUE(world.LogContains("* Created 2:3 (-5,4,7,-1)"));
}

TEST_F(PieceTest, StateDrivesHitTestingHighlightAndChangeFlags) {
    MakeGrid();
    JigsawPuzzlePart& p = *board().puzzleParts(1, 1);
    ASSERT_TRUE(p.raycastImage);
    struct Case {
        State s;
        bool touchable, highlight;
    };
    // Docked, Dragging and Grouped pieces can be touched, and of these Docked alone has no
    // highlight. Each row differs from the one before, so every SetState in the loop is a real
    // change.
    const Case cases[] = {{State::Docked, true, false},  {State::Moving, false, false},
                          {State::Dragging, true, true}, {State::AtTargetPoint, false, false},
                          {State::Grouped, true, true},  {State::Hidden, false, false},
                          {State::Home, false, false}};
    for (const Case& c : cases) {
        p.SetState(c.s);
        EXPECT_EQ(p.raycastImage->activeSelf(), c.touchable) << JigsawPuzzlePart::StateName(c.s);
        EXPECT_EQ(p.UsesHighlight(), c.highlight) << JigsawPuzzlePart::StateName(c.s);
    }
    // No frame has run since the changes, so neither the event nor the save can have cleared these
    // flags.
    EXPECT_TRUE(board().isPuzzleChangedNeedToInvoke());
    EXPECT_TRUE(board().isPuzzleChangedNeedToSave());
}

TEST_F(PieceTest, WritingTheSameStateChangesNothing) {
    MakeGrid();
    world.RunFrames(1);
    JigsawPuzzlePart& p = *board().puzzleParts(0, 0);
    p.SetState(State::Docked);
    // The first write raises the flag, so it has to be cleared before the second write. Otherwise
    // the last check could not tell a repeated state from a new one.
    world.RunFor(0.5); // the pending change event fires and clears
    ASSERT_FALSE(board().isPuzzleChangedNeedToInvoke());
    p.SetState(State::Docked);
    EXPECT_FALSE(board().isPuzzleChangedNeedToInvoke());
}

TEST_F(PieceTest, LiftScaleAnimatesAndTheNewestTargetWins) {
    MakeGrid();
    JigsawPuzzlePart& p = *board().puzzleParts(0, 0);
    // A shadow is attached because a piece without one is never rescaled, as the next test shows.
    p.shadow = &pellamo::MyPuzzleSoftShadow::AddTo(*p.puzzlePartImage);
    p.SetState(State::Dragging);
    EXPECT_TRUE(p.isShadowScaleUpdating());
    // 0.05 s is about three frames, which lands inside the lift: the scale has left 1 but not yet
    // reached 1.05.
    world.RunFor(0.05);
    EXPECT_GT(p.node().localScale().x, 1.0f);
    EXPECT_LT(p.node().localScale().x, 1.05f);
    // AtTargetPoint asks for scale 1 while the lift runs: the running animation takes it over.
    p.SetState(State::AtTargetPoint);
    world.RunFor(0.1);
    EXPECT_FALSE(p.isShadowScaleUpdating());
    EXPECT_FLOAT_EQ(p.node().localScale().x, 1.0f);
    // The shadow keeps size 1 at the target point although the piece is back at scale 1. Only Home
    // takes the shadow down to 0.
    EXPECT_FLOAT_EQ(p.shadow->ShadowSize(), 1.0f);
    p.SetState(State::Moving);
    world.RunFor(0.2);
    EXPECT_FLOAT_EQ(p.node().localScale().x, 1.05f);
    p.SetState(State::Home); // at once
    // No frame runs after the change to Home, so scale and shadow must jump to their end values
    // inside SetState.
    EXPECT_FLOAT_EQ(p.node().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(p.shadow->ShadowSize(), 0.0f);
}

// A restored piece lies as it was saved: its lift ends at once, so its shadow is blurred at one
// size only, not at each size of a growing shadow.
TEST_F(PieceTest, FinishingTheLiftLeavesThePieceAtItsTargets) {
    MakeGrid();
    JigsawPuzzlePart& p = *board().puzzleParts(0, 0);
    p.shadow = &pellamo::MyPuzzleSoftShadow::AddTo(*p.puzzlePartImage);
    p.FinishShadowScale(); // nothing running: nothing changes
    EXPECT_FLOAT_EQ(p.node().localScale().x, 1.0f);
    p.SetState(State::Dragging);
    ASSERT_TRUE(p.isShadowScaleUpdating());
    p.FinishShadowScale();
    EXPECT_FALSE(p.isShadowScaleUpdating());
    EXPECT_FLOAT_EQ(p.node().localScale().x, p.dragScale);
    EXPECT_FLOAT_EQ(p.shadow->ShadowSize(), 1.0f);
    world.RunFor(0.2);
    EXPECT_FLOAT_EQ(p.node().localScale().x, p.dragScale);
}

TEST_F(PieceTest, PieceWithoutShadowNeverRescales) {
    MakeGrid();
    JigsawPuzzlePart& p = *board().puzzleParts(0, 0);
    ASSERT_EQ(p.FindShadow(), nullptr); // the bare piece carries none
    // 0.5 is neither the resting scale 1 nor the lifted 1.05, so a write of either would show.
    p.node().SetLocalScale({0.5f, 0.5f, 1.0f});
    for (State s : {State::Dragging, State::Moving, State::Grouped, State::Home}) {
        p.SetState(s);
        world.RunFor(0.2);
        EXPECT_FLOAT_EQ(p.node().localScale().x, 0.5f) << JigsawPuzzlePart::StateName(s);
    }
}

TEST_F(PieceTest, NeighboursAreCloseWithinAQuarterCellStrictly) {
    MakeGrid();
    JigsawPuzzlePart& a = *board().puzzleParts(2, 2);
    JigsawPuzzlePart& b = *board().puzzleParts(3, 2);
    const JigsawPuzzlePart& diagonal = *board().puzzleParts(3, 3);
    EXPECT_TRUE(a.IsPuzzlePartsNeighbors(b));
    // One cell across counts as a neighbour. The diagonal cell, the piece itself and a cell two
    // columns away do not.
    EXPECT_FALSE(a.IsPuzzlePartsNeighbors(diagonal));
    EXPECT_FALSE(a.IsPuzzlePartsNeighbors(a));
    EXPECT_FALSE(a.IsPuzzlePartsNeighbors(*board().puzzleParts(4, 2)));
    // Both moved away from home together: still in the right relative place.
    a.node().SetAnchoredPosition({0.0f, 0.0f});
    // At six cells a side a cell is 150 wide, so the piece one column to the right belongs at x +
    // 150.
    b.node().SetAnchoredPosition({150.0f, 0.0f});
    EXPECT_TRUE(a.IsPuzzlePartsNeighborsAndClose(b));
    EXPECT_TRUE(b.IsPuzzlePartsNeighborsAndClose(a));
    // The offset is 37.5 from the right place, exactly 150 / 4. The limit itself is outside, while
    // 37 below is still inside.
    b.node().SetAnchoredPosition({150.0f, 37.5f}); // a quarter of the 150 cell: not close
    EXPECT_FALSE(a.IsPuzzlePartsNeighborsAndClose(b));
    b.node().SetAnchoredPosition({150.0f, 37.0f});
    EXPECT_TRUE(a.IsPuzzlePartsNeighborsAndClose(b));
    // The distance is again one cell, but b belongs on the right of a. Its offset of -150 is 300
    // away from the expected +150.
    b.node().SetAnchoredPosition({-150.0f, 0.0f}); // on the wrong side
    EXPECT_FALSE(a.IsPuzzlePartsNeighborsAndClose(b));
}

TEST_F(PieceTest, ImageIsBakedOnceIntoTheBoardAtlas) {
    // Four cells a side make each cell 225 wide, against 150 at six: both grids span 900.
    MakeGrid(4);
    JigsawPuzzlePart& p = *board().puzzleParts(1, 2);
    ASSERT_EQ(p.ImageAtlas(), board().pieceAtlas());
    // Slots run row by row: column 1 of row 2 in a grid of four columns gives 1 + 2 * 4 = 9.
    EXPECT_EQ(p.ImageSlot(), 1 + 2 * 4);
    const uint64_t revision = p.ImageRevision();
    world.RunFrames(1); // the piece's first frame asks again: nothing changed, nothing is baked
    EXPECT_EQ(p.ImageRevision(), revision);
    // Changing a lock changes the outline, so the next ApplyPuzzleInfo has to bake again, and
    // exactly once.
    p.puzzlePartLocks.x = -p.puzzlePartLocks.x;
    p.ApplyPuzzleInfo();
    EXPECT_EQ(p.ImageRevision(), revision + 1);
    // The image element is K cells wide, centred on the piece.
    EXPECT_NEAR(p.puzzlePartImage->rect().width, 225.0f * JigsawPuzzlePart::PuzzleScaleK, 1e-3f);
    EXPECT_EQ(p.puzzlePartImage->anchoredPosition(), (Vector2{0.0f, 0.0f}));
}

// A generated grid is baked in one call for all pieces; every piece shows exactly what baking
// it alone gives, and the next grid of the same layout bakes into the same pages.
TEST_F(PieceTest, GeneratedGridBakesAllPiecesAtOnceIntoReusedPages) {
    Build(false, 5);
    // The board starts its puzzle by itself here, since the current puzzle is not cleared as in
    // MakeGrid. The wait ends as soon as a grid exists, or after 120 frames, about two seconds.
    for (int i = 0; i < 120 && board().columnCount() == 0; ++i) world.RunFrames(1); // the puzzle starts
    ASSERT_EQ(board().columnCount(), 5);
    const platform::Image& picture = *board().puzzleHintTexture();
    ASSERT_GT(picture.Width(), 1);
    pellamo::PieceBaker alone(1);
    // Bakes every piece again on its own, with the same picture, cell and locks, and compares the
    // bytes with its slot in the shared atlas.
    const auto expectSameAsAlone = [&](const char* when) {
        const pellamo::PieceAtlas& atlas = *board().pieceAtlas();
        for (JigsawPuzzlePart* p : Parts()) {
            ASSERT_EQ(p->ImageAtlas(), &atlas) << when;
            ASSERT_EQ(p->ImageSlot(), p->posX + p->posY * 5) << when;
            const platform::Image own = alone.Bake(picture, {p->posX, p->posY, 5, 5, p->puzzlePartLocks});
            const platform::Image slot = atlas.CopySlot(p->ImageSlot());
            // The sizes must match before std::equal runs, because it reads the length of the
            // first image from both.
            ASSERT_EQ(own.ByteSize(), slot.ByteSize());
            EXPECT_TRUE(std::equal(own.Bytes(), own.Bytes() + own.ByteSize(), slot.Bytes()))
                << when << " " << p->PuzzlePartName();
        }
    };
    expectSameAsAlone("first grid");
    // The page's address stands for its memory: the same address after the next grid shows reuse.
    // The pointer is only compared, never read through.
    const uint8_t* pages = board().pieceAtlas()->Page(0).Bytes();
    const uint64_t revision = board().PieceAtlasRevision();
    board().Generate(5, 5);
    world.RunFrames(1);
    EXPECT_EQ(board().pieceAtlas()->Page(0).Bytes(), pages);
    // The pages stay but their content is new, so the revision has to change or users of the atlas
    // could keep showing the old pieces.
    EXPECT_NE(board().PieceAtlasRevision(), revision);
    expectSameAsAlone("next grid");
}

TEST_F(PieceTest, ImageSizeFollowsThePictureWithA128Minimum) {
    Build(false);
    auto picture = std::make_shared<const platform::Image>(1024, 1024, platform::Color32{10, 20, 30, 255});
    // This piece hangs outside any grid, so the picture and the grid size are set on it by hand.
    platform::Node& n = scene_.surface->AddChild("Loose");
    JigsawPuzzlePart& p = n.AddComponent<JigsawPuzzlePart>();
    p.puzzleTexture = picture;
    struct Case {
        int side, expected;
    };
    // 1024 / 10 is about 102 pixels a cell, which is raised to 128. 1024 / 4 is 256, which is used
    // as it is.
    for (const Case c : {Case{10, 128}, Case{4, 256}}) {
        p.ColumnCount = p.RowCount = c.side;
        p.ApplyPuzzleInfo();
        ASSERT_NE(p.ImageAtlas(), nullptr);
        EXPECT_EQ(p.ImageAtlas()->Slot(p.ImageSlot()).width, c.expected);
        EXPECT_EQ(p.ImageAtlas()->Slot(p.ImageSlot()).height, c.expected);
    }
}

TEST_F(PieceTest, PointerFeedbackTintsAndLogs) {
    MakeGrid();
    JigsawPuzzlePart& p = *board().puzzleParts(0, 0);
    p.OnPointerDown();
    // Pressing darkens the piece to 195 in each colour channel and keeps it opaque. Releasing
    // returns it to plain white, which leaves the picture untinted.
    EXPECT_EQ(p.color(), (platform::Color32{195, 195, 195, 255}));
    p.OnPointerUp();
    EXPECT_EQ(p.color(), (platform::Color32{255, 255, 255, 255}));
    p.OnEndDrag();
    EXPECT_TRUE(world.LogContains("** OnEndDrag, distance:0"));
    EXPECT_TRUE(p.CanDragMe({0.5f, 0.5f}));
}

} // namespace
} // namespace boardtest
