// The board's plain rules at the game's own scales: the thresholds are strict and scale with the
// cell, which the server relies on when it judges drops in cells of 1.
#include <gtest/gtest.h>

#include "board/rules/PieceRules.h"

namespace {

using namespace pellamo::rules;

TEST(PieceRules, ThresholdsAreStrictAndScaleWithTheCell) {
    struct Case {
        const char* what;
        float offset; // in cells
        bool near;    // within half a cell of home
        bool close;   // within a quarter cell of the right neighbour place
    };
    const Case cases[] = {
        {"on the spot", 0.0f, true, true},         {"just inside a quarter", 0.2499f, true, true},
        {"exactly a quarter", 0.25f, true, false}, {"just inside a half", 0.4999f, true, false},
        {"exactly a half", 0.5f, false, false},
    };
    const Point cell{80.0f, 80.0f};
    for (float scale : {1.0f, 1.75f}) {
        for (const Case& c : cases) {
            const float d = c.offset * cell.x * scale;
            EXPECT_EQ(IsNearHome({100.0f + d, 50.0f}, {100.0f, 50.0f}, cell.x, scale), c.near)
                << c.what << " " << scale;
            // (2, 3) lies right of (1, 3) by one cell, give or take the offset (upwards here).
            const Point left{10.0f, 10.0f};
            const Point right{10.0f + cell.x * scale, 10.0f + d};
            EXPECT_EQ(LieCloseAsNeighbours({2, 3}, right, {1, 3}, left, cell, scale), c.close)
                << c.what << " " << scale;
        }
    }
    EXPECT_FALSE(LieCloseAsNeighbours({2, 4}, {90.0f, 90.0f}, {1, 3}, {10.0f, 10.0f}, cell, 1.0f)) << "diagonal";
}

TEST(PieceRules, OnlyTheRingOrAPlacedNeighbourConnects) {
    const auto nothingPlaced = [](Cell) { return false; };
    EXPECT_TRUE(IsEdgeOrNextToPlaced({0, 2}, 5, 5, nothingPlaced));
    EXPECT_TRUE(IsEdgeOrNextToPlaced({2, 4}, 5, 5, nothingPlaced));
    EXPECT_FALSE(IsEdgeOrNextToPlaced({2, 2}, 5, 5, nothingPlaced));
    EXPECT_TRUE(IsEdgeOrNextToPlaced({2, 2}, 5, 5, [](Cell c) { return c.x == 2 && c.y == 3; }));
    EXPECT_FALSE(IsEdgeOrNextToPlaced({2, 2}, 5, 5, [](Cell c) { return c.x == 3 && c.y == 3; })) << "diagonal";
    EXPECT_FALSE(CanGoHome(true, true, false));
    EXPECT_TRUE(CanGoHome(true, false, false));
    EXPECT_FALSE(CanGoHome(false, false, true));
}

} // namespace
