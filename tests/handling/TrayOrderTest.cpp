// The order a tray sort gives the waiting pieces, and the dominant colour it reads per cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "handling/TrayOrder.h"
#include "pieceimage/PieceColour.h"

namespace {

using namespace pellamo;

TrayEntry Entry(int cell, bool edge, int r, int g, int b) {
    return {cell, edge, ColourOf(r, g, b)};
}

// TrayOrder returns positions in `entries`, not cell numbers, so each position is looked up to
// give the cells in sorted order.
std::vector<int> Cells(const std::vector<TrayEntry>& entries) {
    std::vector<int> cells;
    for (const std::size_t i : TrayOrder(entries)) cells.push_back(entries[i].cell);
    return cells;
}

TEST(TrayOrderTest, EdgesLeadThenHuesRoundTheWheelThenGreysFromDarkToLight) {
    const std::vector<TrayEntry> entries{
        Entry(0, false, 200, 200, 200), // light grey, inner
        Entry(1, false, 0, 0, 255),     // blue, inner
        Entry(2, true, 0, 200, 0),      // green, edge
        Entry(3, false, 255, 0, 0),     // red, inner
        Entry(4, true, 40, 40, 40),     // dark grey, edge
        Entry(5, true, 255, 0, 0),      // red, edge
        Entry(6, false, 20, 20, 20),    // dark grey, inner
    };
    // Edge pieces come first: red 5 (hue 0), green 2 (hue 120), then grey 4. The inner pieces
    // start over with red 3 and blue 1 (hue 240), then the greys, dark 6 before light 0.
    EXPECT_EQ(Cells(entries), (std::vector<int>{5, 2, 4, 3, 1, 6, 0}));
}

TEST(TrayOrderTest, ASortOfNineHundredKeepsEveryPieceOnceAndEdgesFirst) {
    // The fixed seed makes runs repeatable with one standard library. Another may draw other
    // colours, so the checks below rest on no particular colour.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> channel(0, 255);
    std::vector<TrayEntry> entries;
    for (int cell = 0; cell < 900; ++cell) {
        const int x = cell % 30, y = cell / 30;
        const bool edge = x == 0 || y == 0 || x == 29 || y == 29;
        entries.push_back(Entry(cell, edge, channel(random), channel(random), channel(random)));
    }
    // After the shuffle a position no longer equals its cell number, so a mix-up of the two would
    // show in the edge checks.
    std::shuffle(entries.begin(), entries.end(), random);
    const std::vector<std::size_t> order = TrayOrder(entries);
    // Sorted, the positions must read 0 to 899 without a gap or repeat, which proves the order is
    // a permutation.
    std::vector<std::size_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::size_t> all(entries.size());
    std::iota(all.begin(), all.end(), std::size_t{0});
    EXPECT_EQ(sorted, all) << "a piece was lost or listed twice";
    const auto firstInner = std::find_if(order.begin(), order.end(), [&](std::size_t i) { return !entries[i].edge; });
    // Of 900 cells, 28 x 28 = 784 are inner, which leaves 116 on the edge.
    EXPECT_EQ(firstInner - order.begin(), 116) << "the 116 edge pieces of a 30 x 30 come first";
    EXPECT_TRUE(std::none_of(firstInner, order.end(), [&](std::size_t i) { return entries[i].edge; }));
    EXPECT_EQ(TrayOrder(entries), order) << "the same pieces sort the same way";
}

TEST(TrayOrderTest, DominantColourIsReadPerCellWithRowZeroAtTheBottom) {
    // Top half red, bottom half blue with a thin red stripe: the bottom cells stay blue.
    platform::Image picture(64, 64);
    // Image row 0 is the top. The stripe fills 2 of the 32 rows in each bottom cell; a plain
    // average would shift the hue from 240 to about 244, outside the tolerance of 1.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            picture.At(x, y) = y < 32 || y == 49 || y == 50 ? platform::Color32{230, 10, 10, 255}
                                                            : platform::Color32{10, 10, 230, 255};
    const std::vector<PieceColour> colours = DominantColours(picture, 2, 2);
    ASSERT_EQ(colours.size(), 4u);
    // Cells run row by row from the bottom left, so indices 0 and 1 are the bottom row and 2 and 3
    // the top.
    for (int x = 0; x < 2; ++x) {
        EXPECT_FALSE(colours[static_cast<std::size_t>(x)].grey);
        EXPECT_NEAR(colours[static_cast<std::size_t>(x)].hue, 240.0f, 1.0f) << "bottom row, cell " << x;
        EXPECT_NEAR(colours[static_cast<std::size_t>(x + 2)].hue, 0.0f, 1.0f) << "top row, cell " << x;
    }
    const platform::Image grey(16, 16, {128, 128, 128, 255});
    EXPECT_TRUE(DominantColours(grey, 1, 1).at(0).grey);
    // An image without pixels gives an empty list, not nine default colours.
    EXPECT_TRUE(DominantColours(platform::Image(), 3, 3).empty());
}

} // namespace
