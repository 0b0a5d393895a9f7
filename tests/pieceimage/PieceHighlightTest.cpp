#include <gtest/gtest.h>

#include "pieceimage/PieceBaker.h"
#include "pieceimage/PieceHighlight.h"

namespace pellamo {
namespace {

TEST(PieceHighlight, LightsTheTopLeftRimShadesTheOtherAndKeepsCoverage) {
    const platform::Image grey(128, 128, {128, 128, 128, 255});
    PieceBaker baker(1);
    // A lone square piece: its cell spans pixels 25…103.
    const platform::Image plain = baker.Bake(grey, {0, 0, 1, 1, {}});
    const platform::Image lit = PieceHighlight::MakeHighlighted(plain);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) ASSERT_EQ(lit.At(x, y).a, plain.At(x, y).a);
    EXPECT_GT(lit.At(27, 64).r, 140);  // left rim
    EXPECT_GT(lit.At(64, 27).g, 140);  // top rim
    EXPECT_LT(lit.At(101, 64).r, 118); // right rim
    EXPECT_LT(lit.At(64, 101).b, 118); // bottom rim
    EXPECT_EQ(lit.At(64, 64), plain.At(64, 64));
    EXPECT_EQ(plain.At(27, 64).r, 128); // the original stays plain
}

} // namespace
} // namespace pellamo
