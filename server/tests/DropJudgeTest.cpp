// The server's drop judgement: home, join and lock-in with the board's thresholds, in cells.
#include <gtest/gtest.h>

#include "rooms/DropJudge.h"

namespace {

using pellamo::server::JudgeDrop;
using pellamo::server::RoomBoard;
using pellamo::server::RoomPiece;

constexpr long long kNow = 1000000;

RoomBoard Board(int columns, int rows, bool requireConnection) {
    RoomBoard b{columns, rows, requireConnection, {}};
    for (int p = 0; p < columns * rows; ++p) b.pieces.push_back({p, p});
    return b;
}

void Lay(RoomBoard& b, int p, double x, double y) {
    b.pieces[static_cast<size_t>(p)].x = x;
    b.pieces[static_cast<size_t>(p)].y = y;
    b.pieces[static_cast<size_t>(p)].onBoard = true;
}

TEST(DropJudge, HomeIsWithinHalfACellAndNeedsAConnectionWhenAsked) {
    struct Case {
        const char* what;
        bool requireConnection;
        int piece; // on a 3 × 3 board: 4 is the middle
        double dx;
        bool placed;
    };
    const Case cases[] = {
        {"edge piece well inside half a cell", true, 0, 0.49, true},
        {"exactly half a cell is outside (strict)", false, 0, 0.5, false},
        {"middle piece near home, nothing placed beside it", true, 4, 0.1, false},
        {"middle piece near home, no connection asked", false, 4, 0.1, true},
    };
    for (const Case& c : cases) {
        RoomBoard b = Board(3, 3, c.requireConnection);
        const int col = c.piece % 3, row = c.piece / 3;
        const auto out = JudgeDrop(b, c.piece, col + c.dx, row, kNow);
        EXPECT_EQ(out.placed, c.placed) << c.what;
        if (c.placed) {
            EXPECT_EQ(b.pieces[static_cast<size_t>(c.piece)].x, col) << c.what;
        }
    }
}

TEST(DropJudge, NeighboursWithinAQuarterCellJoinOntoTheLyingPiecesFrame) {
    RoomBoard b = Board(4, 4, true);
    Lay(b, 5, 7.0, 7.0); // (1, 1) far from home
    // (2, 1) belongs right of (1, 1): dropped 0.2 cells off its right place.
    auto out = JudgeDrop(b, 6, 8.1, 7.15, kNow);
    EXPECT_FALSE(out.placed);
    EXPECT_EQ(b.pieces[6].g, 5);
    EXPECT_DOUBLE_EQ(b.pieces[6].x, 8.0);
    EXPECT_DOUBLE_EQ(b.pieces[6].y, 7.0);
    EXPECT_DOUBLE_EQ(b.pieces[5].x, 7.0); // the lying piece stays
    EXPECT_EQ(out.changed, (std::vector<int>{5, 6}));

    // A quarter cell off is not close (strict); a piece held by another player never joins.
    RoomBoard far = Board(4, 4, true);
    Lay(far, 5, 7.0, 7.0);
    EXPECT_NE((JudgeDrop(far, 6, 8.25, 7.0, kNow), far.pieces[6].g), 5);
    RoomBoard held = Board(4, 4, true);
    Lay(held, 5, 7.0, 7.0);
    held.pieces[5].holder = 3;
    held.pieces[5].leaseUntilMs = kNow + 1;
    EXPECT_NE((JudgeDrop(held, 6, 8.0, 7.0, kNow), held.pieces[6].g), 5);
}

TEST(DropJudge, AGroupMovesAsOneAndGoesHomeWhenAnyPieceMay) {
    RoomBoard b = Board(3, 3, true);
    for (int p : {4, 5}) b.pieces[static_cast<size_t>(p)].g = 4; // (1,1) and (2,1), joined
    Lay(b, 4, 5.0, 5.0);
    Lay(b, 5, 6.0, 5.0);
    // Dropping by the middle piece puts its partner, an edge piece, near home.
    const auto out = JudgeDrop(b, 4, 1.1, 1.0, kNow);
    EXPECT_TRUE(out.placed);
    EXPECT_TRUE(b.pieces[4].placed);
    EXPECT_TRUE(b.pieces[5].placed);
    EXPECT_DOUBLE_EQ(b.pieces[5].x, 2.0);
}

TEST(DropJudge, APlacedPieceLocksInLooseNeighboursOnTheirHomesOneByOne) {
    RoomBoard b = Board(5, 3, true);
    // The middle row's inner pieces wait near their homes (off by 0.2, apart by 0.4: too far apart
    // to join), with nothing placed beside them.
    Lay(b, 6, 0.8, 1.0);
    Lay(b, 7, 2.2, 1.0);
    Lay(b, 8, 2.8, 1.0);
    // The row's left edge piece goes home: 6, then 7, then 8 follow it.
    const auto out = JudgeDrop(b, 5, 0.05, 1.0, kNow);
    EXPECT_TRUE(out.placed);
    for (int p : {5, 6, 7, 8}) EXPECT_TRUE(b.pieces[static_cast<size_t>(p)].placed) << p;
    EXPECT_FALSE(b.pieces[9].placed);
    EXPECT_EQ(out.changed, (std::vector<int>{5, 6, 7, 8}));
}

} // namespace
