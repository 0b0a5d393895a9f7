/*
 * Places and removes pieces on a BoardLayer and compares what it paints with the source picture. A
 * full board must reproduce the picture within one level for every cut, and removal must undo
 * placement exactly. Other tests cover refused calls, the dirty rectangle and painting in strips.
 * Locks are stored row by row, so the piece at x, y uses entry x + y * n.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

#include "pieceimage/BoardLayer.h"
#include "pieceimage/TestLocks.h"

namespace pellamo {
namespace {

// Neighbouring pixels of noise hardly ever match, so a seam or a shift by one pixel shows up as a
// mismatch, which a smooth picture could hide. The fixed seed gives the same picture on each run.
platform::Image NoisePicture(int size, unsigned seed) {
    platform::Image image(size, size);
    std::mt19937 random(seed);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const uint32_t v = random();
            image.At(x, y) = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                              255};
        }
    return image;
}

// Returns void because ASSERT_TRUE can only be used in a function that does.
void PlaceAll(BoardLayer& layer, int n, const std::vector<PieceLocks>& locks) {
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) ASSERT_TRUE(layer.Place(x, y, locks[static_cast<std::size_t>(x + y * n)]));
}

// Counts pixels where the layer differs from the picture by more than one level.
int Mismatches(const BoardLayer& layer, const platform::Image& picture) {
    int bad = 0;
    const platform::Image painted = layer.Paint(picture);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const platform::Color32 a = painted.At(x, y), b = picture.At(x, y);
            // One level of slack allows for rounding when the shares of several pieces are summed.
            // Alpha is held to 254 or more, so a faint gap between pieces counts as well as a
            // wrong colour.
            if (std::abs(a.r - b.r) > 1 || std::abs(a.g - b.g) > 1 || std::abs(a.b - b.b) > 1 || a.a < 254) ++bad;
        }
    return bad;
}

TEST(BoardLayer, FinishedBoardIsThePictureWithoutSeams) {
    // Whole and fractional cell sizes (500 / 6 ≈ 83.3 pixels) over a noisy picture.
    struct Case {
        int n, size;
    };
    for (const Case c : {Case{2, 256}, Case{5, 640}, Case{6, 500}}) {
        SCOPED_TRACE(c.n);
        const platform::Image picture = NoisePicture(c.size, 40u + c.n);
        const auto locks = test::MakeTestLocks(c.n, c.n, 9u + c.n);
        BoardLayer layer(c.size, c.size, c.n, c.n);
        PlaceAll(layer, c.n, locks);
        EXPECT_EQ(Mismatches(layer, picture), 0);
    }
}

TEST(BoardLayer, FinishedBoardOfEveryCutIsThePictureWithoutSeams) {
    // 4, 15 and 30 a side; 640 / 15 and 900 / 30 give fractional and small cells.
    struct Case {
        int n, size;
    };
    for (const CutStyle style : AllCutStyles())
        for (const Case c : {Case{4, 256}, Case{15, 640}, Case{30, 900}}) {
            SCOPED_TRACE(std::string(CutStyleName(style)) + " " + std::to_string(c.n));
            const platform::Image picture = NoisePicture(c.size, 60u + c.n);
            const auto locks = test::MakeTestLocks(c.n, c.n, 19u + c.n);
            BoardLayer layer(c.size, c.size, c.n, c.n, PieceCut{style, 1234u + c.n});
            PlaceAll(layer, c.n, locks);
            EXPECT_EQ(Mismatches(layer, picture), 0);
        }
}

TEST(BoardLayer, RemovingAPieceTakesExactlyItsShareAway) {
    const int n = 5, size = 400;
    const platform::Image picture = NoisePicture(size, 2);
    const auto locks = test::MakeTestLocks(n, n, 3);
    BoardLayer layer(size, size, n, n);
    PlaceAll(layer, n, locks);
    const platform::Image full = layer.Paint(picture);

    // The middle piece: its cell centre becomes a hole, its neighbours keep their pixels.
    ASSERT_TRUE(layer.Remove(2, 2, locks[12]));
    EXPECT_FALSE(layer.IsPlaced(2, 2));
    const platform::Image holed = layer.Paint(picture);
    // Cells are 400 / 5 = 80 pixels, so the middle one spans 160 to 240 with its centre at 200,
    // and 40,40 is the centre of a corner cell that the removal must not touch.
    EXPECT_EQ(holed.At(200, 200), platform::Color32{});
    EXPECT_EQ(holed.At(40, 40), full.At(40, 40));
    ASSERT_TRUE(layer.Place(2, 2, locks[12]));
    EXPECT_EQ(Mismatches(layer, picture), 0);

    // Taking every piece away leaves nothing behind: the fixed-point sums cancel exactly.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) ASSERT_TRUE(layer.Remove(x, y, locks[static_cast<std::size_t>(x + y * n)]));
    const platform::Image empty = layer.Paint(picture);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) ASSERT_EQ(empty.At(x, y), platform::Color32{}) << x << "," << y;
}

TEST(BoardLayer, RefusesDoublePlacementAndCellsOffTheGrid) {
    const platform::Image picture = NoisePicture(128, 1);
    BoardLayer layer(128, 128, 2, 2);
    const PieceLocks corner{0, 3, -2, 0};
    EXPECT_TRUE(layer.Place(0, 0, corner));
    const platform::Image once = layer.Paint(picture);
    // A second placement would add the piece's share twice, so it is refused while the cell is
    // taken.
    EXPECT_FALSE(layer.Place(0, 0, corner));
    EXPECT_FALSE(layer.Place(2, 0, corner));
    // Cell 1,1 is on the grid but empty, so there is no share to take off; column -1 below is off
    // the grid altogether.
    EXPECT_FALSE(layer.Remove(1, 1, corner));
    EXPECT_FALSE(layer.Remove(-1, 0, corner));
    const platform::Image after = layer.Paint(picture);
    // Compared byte for byte with no tolerance: the four refused calls must leave the layer
    // exactly as it was.
    EXPECT_TRUE(std::equal(once.Bytes(), once.Bytes() + once.ByteSize(), after.Bytes()));
}

TEST(BoardLayer, DirtyRectCoversTheChangedPiece) {
    const platform::Image picture = NoisePicture(300, 1);
    BoardLayer layer(300, 300, 3, 3);
    // Cleared first, so that the rectangle read below comes from the one placement alone.
    layer.ClearDirty();
    ASSERT_TRUE(layer.Place(2, 0, {1, 5, 0, 0})); // bottom-right cell: x 200…300, y 200…300
    const LayerRect dirty = layer.DirtyRect();
    // The left and top edges carry connectors that can reach beyond the 100-pixel cell, so the
    // rectangle has to start at 174 or before on both axes. On the right it must stop at exactly
    // 300, the layer's edge.
    EXPECT_LE(dirty.x, 200 - 26);
    EXPECT_GE(dirty.y + dirty.height, 300);
    EXPECT_LE(dirty.y, 200 - 26);
    EXPECT_EQ(dirty.x + dirty.width, 300);
    layer.ClearDirty();
    EXPECT_TRUE(layer.DirtyRect().Empty());
}

TEST(BoardLayer, PaintedStripsMatchTheWholeLayer) {
    // The texture is sent in strips; each must be the same pixels as the layer painted whole,
    // and a strip reaching past the edge is cut to the layer.
    const int n = 3, size = 300;
    const platform::Image picture = NoisePicture(size, 5);
    const auto locks = test::MakeTestLocks(n, n, 8);
    BoardLayer layer(size, size, n, n);
    PlaceAll(layer, n, locks);
    // The gap makes the strips cross empty pixels and cut edges as well as full cover.
    ASSERT_TRUE(layer.Remove(1, 1, locks[4]));
    const platform::Image whole = layer.Paint(picture);
    // Reused for each call, so PaintRect must resize it to the cut rectangle.
    platform::Image strip;
    // The strips start at -10, 54, 118, 182 and 246. The first is cut at the top to 54 rows, the
    // last would end at 310 and is cut to 54 as well, and the width of 400 from column 37 is cut
    // to 263.
    for (int y = -10; y < size; y += 64) {
        layer.PaintRect(picture, {37, y, 400, 64}, strip);
        const int top = std::max(y, 0);
        ASSERT_EQ(strip.Width(), size - 37);
        ASSERT_EQ(strip.Height(), std::min(y + 64, size) - top);
        for (int row = 0; row < strip.Height(); ++row)
            for (int col = 0; col < strip.Width(); ++col)
                ASSERT_EQ(strip.At(col, row), whole.At(37 + col, top + row)) << col << "," << top + row;
    }
    // This rectangle starts just past the last column, so nothing is left of it, and the strip
    // must come back empty instead of keeping the pixels of the previous call.
    layer.PaintRect(picture, {size, 0, 10, 10}, strip);
    EXPECT_TRUE(strip.Empty());
}

} // namespace
} // namespace pellamo
