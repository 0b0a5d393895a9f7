#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "pieceimage/BoardLayer.h"
#include "pieceimage/TestLocks.h"

namespace pellamo {
namespace {

platform::Image NoisePicture(int size, unsigned seed) {
    platform::Image image(size, size);
    std::mt19937 random(seed);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const uint32_t v = random();
            image.At(x, y) = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16), 255};
        }
    return image;
}

void PlaceAll(BoardLayer& layer, const platform::Image& picture, int n, const std::vector<PieceLocks>& locks) {
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) ASSERT_TRUE(layer.Place(picture, x, y, locks[static_cast<std::size_t>(x + y * n)]));
}

// Counts pixels where the layer differs from the picture by more than one level.
int Mismatches(const BoardLayer& layer, const platform::Image& picture) {
    int bad = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const platform::Color32 a = layer.Pixels().At(x, y), b = picture.At(x, y);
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
        PlaceAll(layer, picture, c.n, locks);
        EXPECT_EQ(Mismatches(layer, picture), 0);
    }
}

TEST(BoardLayer, RemovingAPieceTakesExactlyItsShareAway) {
    const int n = 5, size = 400;
    const platform::Image picture = NoisePicture(size, 2);
    const auto locks = test::MakeTestLocks(n, n, 3);
    BoardLayer layer(size, size, n, n);
    PlaceAll(layer, picture, n, locks);
    const platform::Image full = layer.Pixels().Clone();

    // The middle piece: its cell centre becomes a hole, its neighbours keep their pixels.
    ASSERT_TRUE(layer.Remove(picture, 2, 2, locks[12]));
    EXPECT_FALSE(layer.IsPlaced(2, 2));
    EXPECT_EQ(layer.Pixels().At(200, 200), platform::Color32{});
    EXPECT_EQ(layer.Pixels().At(40, 40), full.At(40, 40));
    ASSERT_TRUE(layer.Place(picture, 2, 2, locks[12]));
    EXPECT_EQ(Mismatches(layer, picture), 0);

    // Taking every piece away leaves nothing behind: the fixed-point sums cancel exactly.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) ASSERT_TRUE(layer.Remove(picture, x, y, locks[static_cast<std::size_t>(x + y * n)]));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) ASSERT_EQ(layer.Pixels().At(x, y), platform::Color32{}) << x << "," << y;
}

TEST(BoardLayer, RefusesDoublePlacementAndCellsOffTheGrid) {
    const platform::Image picture = NoisePicture(128, 1);
    BoardLayer layer(128, 128, 2, 2);
    const PieceLocks corner{0, 3, -2, 0};
    EXPECT_TRUE(layer.Place(picture, 0, 0, corner));
    const platform::Image once = layer.Pixels().Clone();
    EXPECT_FALSE(layer.Place(picture, 0, 0, corner));
    EXPECT_FALSE(layer.Place(picture, 2, 0, corner));
    EXPECT_FALSE(layer.Remove(picture, 1, 1, corner));
    EXPECT_FALSE(layer.Remove(picture, -1, 0, corner));
    EXPECT_TRUE(std::equal(once.Bytes(), once.Bytes() + once.ByteSize(), layer.Pixels().Bytes()));
}

TEST(BoardLayer, DirtyRectCoversTheChangedPiece) {
    const platform::Image picture = NoisePicture(300, 1);
    BoardLayer layer(300, 300, 3, 3);
    layer.ClearDirty();
    ASSERT_TRUE(layer.Place(picture, 2, 0, {1, 5, 0, 0})); // bottom-right cell: x 200…300, y 200…300
    const LayerRect dirty = layer.DirtyRect();
    EXPECT_LE(dirty.x, 200 - 26);
    EXPECT_GE(dirty.y + dirty.height, 300);
    EXPECT_LE(dirty.y, 200 - 26);
    EXPECT_EQ(dirty.x + dirty.width, 300);
    layer.ClearDirty();
    EXPECT_TRUE(layer.DirtyRect().Empty());
}

} // namespace
} // namespace pellamo
