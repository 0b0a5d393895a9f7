// The board's grid rules: locks, home geometry, the snap and connection rules, inside tests,
// progress and spiral order.

#include <cmath>
#include <set>
#include <utility>

#include "board/BoardFixture.h"

namespace boardtest {
namespace {

using platform::Vector2;

// Board and puzzle root are 900 wide and centred 240 above the surface centre.
constexpr Vector2 kBoardCentre{0.0f, 240.0f}; // surface space has its origin at the surface centre

// Adds no members of its own. The tests that need pieces build the scene without docks and call
// Generate themselves, so the grid can be checked at once, with no frame run and no drop-down
// moving the pieces.
class BoardGridTest : public BoardTest {};

// Reads the locks as left (x), top (y), right (z) and bottom (w), with row 0 at the bottom. A zero
// lock has to mean a border side and nothing else. The one-wide sizes matter because there the
// same piece touches two opposite borders: in 1x5, column 0 is both first and last, so x and z are
// both zero.
TEST_F(BoardGridTest, LocksAreOppositeOnSharedEdgesAndStraightOnTheBorder) {
    Build(false);
    const std::pair<int, int> sizes[] = {{2, 2}, {4, 4}, {6, 6}, {9, 9}, {1, 5}, {5, 1}, {3, 7}};
    for (const auto& [cols, rows] : sizes) {
        board().Generate(cols, rows);
        ASSERT_EQ(board().columnCount(), cols);
        ASSERT_EQ(board().rowCount(), rows);
        for (int x = 0; x < cols; ++x) {
            for (int y = 0; y < rows; ++y) {
                SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(rows) + " cell " + std::to_string(x) + "," +
                             std::to_string(y));
                const pellamo::PieceLocks l = board().puzzleParts(x, y)->puzzlePartLocks;
                EXPECT_EQ(l.x == 0, x == 0);
                EXPECT_EQ(l.z == 0, x == cols - 1);
                EXPECT_EQ(l.w == 0, y == 0);
                EXPECT_EQ(l.y == 0, y == rows - 1);
                // Locks are whole numbers from -7 to 7, so the exact comparison with zero and the
                // exact negation below are sound for floats.
                for (float v : {l.x, l.y, l.z, l.w}) {
                    EXPECT_LE(std::fabs(v), 7.0f);
                    EXPECT_EQ(v, std::floor(v));
                }
                // Looking just right and up visits each shared edge once. The two sides must
                // cancel out, so a lock of 3 on one piece needs -3 on its neighbour.
                if (x + 1 < cols) {
                    EXPECT_EQ(l.z, -board().puzzleParts(x + 1, y)->puzzlePartLocks.x);
                }
                if (y + 1 < rows) {
                    EXPECT_EQ(l.y, -board().puzzleParts(x, y + 1)->puzzlePartLocks.w);
                }
            }
        }
    }
}

TEST_F(BoardGridTest, FourByFourHasFourCornersEightEdgesFourInner) {
    Build(false);
    board().Generate(4, 4);
    int corners = 0, edges = 0, inner = 0;
    for (JigsawPuzzlePart* p : Parts()) {
        const pellamo::PieceLocks l = p->puzzlePartLocks;
        // The number of straight sides classifies a piece: two make a corner, one an edge, none an
        // inner piece. In a 4x4 grid that gives 4 corners, 4 × (4 − 2) = 8 edges and (4 − 2) × (4
        // − 2) = 4 inner pieces. This count relies on at least two columns and two rows.
        const int zeros = (l.x == 0) + (l.y == 0) + (l.z == 0) + (l.w == 0);
        corners += zeros == 2;
        edges += zeros == 1;
        inner += zeros == 0;
        EXPECT_EQ(p->IsInnerPuzzlePart(), zeros == 0);
        EXPECT_EQ(p->state(), State::Home);
        EXPECT_EQ(p->node().name(), p->PuzzlePartName());
    }
    EXPECT_EQ(corners, 4);
    EXPECT_EQ(edges, 8);
    EXPECT_EQ(inner, 4);
}

TEST_F(BoardGridTest, PiecesStartAtTheirCellCentres) {
    Build(false);
    board().Generate(6, 6);
    // Six cells across 900 units are 150 each. A home is -450 + index × 150 + 75 on each axis, so
    // column 5 gives 375 and row 2 gives -75.
    EXPECT_EQ(board().GetPuzzlePartSize(), (Vector2{150.0f, 150.0f}));
    EXPECT_EQ(board().GetPuzzlePartAnchoredHomePos(0, 0), (Vector2{-375.0f, -375.0f}));
    EXPECT_EQ(board().GetPuzzlePartAnchoredHomePos(5, 2), (Vector2{375.0f, -75.0f}));
    JigsawPuzzlePart& p = *board().puzzleParts(5, 2);
    EXPECT_EQ(p.node().anchoredPosition(), (Vector2{375.0f, -75.0f}));
    EXPECT_EQ(p.GetPuzzlePartHomePosAtSurface(), (kBoardCentre + Vector2{375.0f, -75.0f}));
    EXPECT_EQ(p.node().rect().size(), (Vector2{150.0f, 150.0f}));
    EXPECT_FLOAT_EQ(board().GetDistanceToHome(p), 0.0f);
}

TEST_F(BoardGridTest, ScaledBoardMovesTheHomesInSurfaceSpace) {
    Build(false);
    board().Generate(6, 6);
    board().SetScale(2.0f);
    const JigsawPuzzlePart& p = *board().puzzleParts(0, 0);
    // The scale applies to the offset from the board's centre, not to the centre itself: -375 × 2
    // = -750, and kBoardCentre is added unscaled.
    EXPECT_EQ(p.GetPuzzlePartHomePosAtSurface(), (kBoardCentre + Vector2{-750.0f, -750.0f}));
    // A piece at home stays at home when the board is scaled: it is a child of the board.
    EXPECT_NEAR(board().GetDistanceToHome(p), 0.0f, 1e-3f);
}

TEST_F(BoardGridTest, SnapRadiusIsStrictlyHalfACellTimesTheScale) {
    Build(false);
    board().Generate(6, 6);
    JigsawPuzzlePart& p = *board().puzzleParts(0, 0);
    // Taken once before the loop, so every case is measured from the true home and not from where
    // the previous case left the piece.
    const Vector2 home = p.node().anchoredPosition();
    struct Case {
        float scale, offset;
        bool near;
    };
    // Cells are 150 wide, so the radius is 75 at scale 1 and 150 at scale 2. The pairs sit just
    // inside and exactly on that limit, and a piece exactly on it is not near.
    const Case cases[] = {{1, 74.9f, true}, {1, 75.0f, false}, {2, 149.0f, true}, {2, 150.0f, false}};
    for (const Case& c : cases) {
        board().SetScale(c.scale);
        // The offset is in surface units; inside the scaled board it is offset / scale.
        p.node().SetAnchoredPosition(home + Vector2{c.offset / c.scale, 0.0f});
        EXPECT_EQ(board().IsNearToHome(p), c.near) << "scale " << c.scale << " offset " << c.offset;
    }
}

TEST_F(BoardGridTest, InnerPieceNeedsAPlacedNeighbourBorderPieceDoesNot) {
    Build(false);
    board().Generate(4, 4);
    // Changes states but moves nothing, so the pieces still lie on their home cells and the
    // neighbour rule alone decides the next answers.
    SetAll(State::Docked);
    JigsawPuzzlePart& inner = *board().puzzleParts(1, 2);
    JigsawPuzzlePart& border = *board().puzzleParts(0, 2);
    EXPECT_TRUE(board().IsNearToHome(inner)); // still lying on its home cell
    EXPECT_FALSE(board().CanGoHome(inner));
    EXPECT_TRUE(board().CanGoHome(border));
    // Diagonal neighbours do not count; a grid neighbour does.
    board().puzzleParts(2, 3)->SetState(State::Home);
    EXPECT_FALSE(board().CanGoHome(inner));
    board().puzzleParts(1, 3)->SetState(State::Home);
    EXPECT_TRUE(board().CanGoHome(inner));
    // Far from home never goes home, border or not.
    border.node().SetAnchoredPosition(border.node().anchoredPosition() + Vector2{200.0f, 0.0f});
    // Cells are 225 wide in a 4x4 grid, so the snap radius is 112.5 and the 200 offset lies
    // outside it.
    EXPECT_FALSE(board().CanGoHome(border));
}

TEST_F(BoardGridTest, InsideTests) {
    Build(false);
    board().Generate(6, 6);
    // Stored positions: a quarter cell (37.5) of margin beyond the 450 half-width, strict.
    EXPECT_TRUE(board().IsInsidePuzzleControl(Vector2{487.0f, 0.0f}));
    EXPECT_FALSE(board().IsInsidePuzzleControl(Vector2{487.5f, 0.0f}));
    EXPECT_FALSE(board().IsInsidePuzzleControl(Vector2{0.0f, -487.5f}));
    // Pieces: strictly inside the board rectangle.
    JigsawPuzzlePart& p = *board().puzzleParts(0, 0);
    // The piece's position decides, not its outline: at 449 a piece 150 wide sticks out well past
    // the edge at 450 and still counts as inside.
    p.node().SetAnchoredPosition({449.0f, 0.0f});
    EXPECT_TRUE(board().IsInsidePuzzleControl(p));
    EXPECT_TRUE(board().IsInsidePuzzleControlScrollView(p));
    p.node().SetAnchoredPosition({450.0f, 0.0f});
    EXPECT_FALSE(board().IsInsidePuzzleControl(p));
    // A viewport narrower than the board limits the scroll-view test.
    platform::Node& viewport = CentredChild(*scene_.surface, "Viewport", {400.0f, 900.0f}, {0.0f, 240.0f});
    // The viewport shares the board's centre and spans -200 to 200 across, so a piece at 300 is on
    // the board but outside the view.
    board().parentScrollView = &viewport;
    p.node().SetAnchoredPosition({300.0f, 0.0f});
    EXPECT_TRUE(board().IsInsidePuzzleControl(p));
    EXPECT_FALSE(board().IsInsidePuzzleControlScrollView(p));
    p.node().SetAnchoredPosition({-200.0f, 0.0f}); // the viewport's minimum is inclusive
    EXPECT_TRUE(board().IsInsidePuzzleControlScrollView(p));
}

TEST_F(BoardGridTest, ProgressRoundsTiesToEvenAndKeepsZeroAndHundredExact) {
    Build(false);
    struct Case {
        int side, home;
        bool oneLoose;
        int expected;
    };
    // One of 36 is 2.8% and gives 3, while 35 of 36 is 97.2% and gives 97. Two cases depart from
    // plain rounding: a loose piece with none home gives 1 instead of 0, and 224 of 225 is 99.6%
    // yet stays at 99, because 100 is kept for a finished puzzle.
    const Case cases[] = {
        {6, 0, false, 0},
        {6, 1, false, 3},
        {6, 0, true, 1},
        {6, 35, false, 97},
        {6, 36, false, 100},
        {15, 224, false, 99},
        {4, 2, false, 12} /* 12.5 rounds to even */,
    };
    for (const Case& c : cases) {
        board().Generate(c.side, c.side);
        SetAll(State::Docked);
        // Fetched again after each Generate, so the pointers belong to the current grid.
        auto parts = Parts();
        for (int i = 0; i < c.home; ++i) parts[static_cast<std::size_t>(i)]->SetState(State::Home);
        if (c.oneLoose) parts.back()->SetState(State::Dragging);
        EXPECT_EQ(board().GetPuzzleProgress(), c.expected) << c.home << " of " << c.side * c.side;
        EXPECT_EQ(board().IsPuzzleCompleted(), c.home == c.side * c.side);
    }
    EXPECT_TRUE(world.LogContains("Puzzle progress: 99%"));
}

TEST_F(BoardGridTest, SpiralWalksRingsFromTheOutsideIn) {
    using Cells = std::vector<std::pair<int, int>>;
    // The walk goes up the first column, along the top row, down the last column and back along
    // the bottom row, then moves one ring inward.
    EXPECT_EQ(JigsawPuzzleControl::SpiralCells(3, 3),
              (Cells{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}, {1, 1}}));
    // In a single column or row the way back would cover the same cells again, so the walk must
    // end after one pass.
    EXPECT_EQ(JigsawPuzzleControl::SpiralCells(1, 3), (Cells{{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(JigsawPuzzleControl::SpiralCells(3, 1), (Cells{{0, 0}, {1, 0}, {2, 0}}));
    const std::pair<int, int> sizes[] = {{4, 4}, {5, 2}, {2, 5}, {15, 15}};
    for (const auto& [c, r] : sizes) {
        const Cells cells = JigsawPuzzleControl::SpiralCells(c, r);
        // The set drops duplicates, so when both sizes equal c × r no cell was visited twice.
        const std::set<std::pair<int, int>> unique(cells.begin(), cells.end());
        EXPECT_EQ(unique.size(), static_cast<std::size_t>(c * r));
        EXPECT_EQ(cells.size(), static_cast<std::size_t>(c * r));
    }
}

TEST_F(BoardGridTest, EmptyBoardAnswersEveryQuestionSafely) {
    Build(false);
    EXPECT_EQ(board().PuzzlePartCount(), 0);
    // With no pieces, "every piece is home" would hold trivially, yet an empty board must not
    // count as completed.
    EXPECT_FALSE(board().IsPuzzleCompleted());
    EXPECT_EQ(board().GetPuzzleProgress(), 0);
    EXPECT_FALSE(board().HasUnplacedPuzzlePartsOnMovingRoot());
    EXPECT_FALSE(board().HasUnplacedBorderPuzzleParts());
    EXPECT_TRUE(board().GetSpiralParts().empty());
    EXPECT_EQ(board().puzzleParts(0, 0), nullptr);
    // These calls have no result to check; they just have to return normally with no pieces to
    // work on.
    board().ShowHideInnerPuzzleParts();
    board().ClearUnplacedPuzzlePartsAnimated();
    board().ClearPuzzleParts();
    board().Generate(0, 0);
    EXPECT_EQ(board().PuzzlePartCount(), 0);
}

} // namespace
} // namespace boardtest
