#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "pieceimage/PieceBaker.h"
#include "pieceimage/PieceShape.h"
#include "pieceimage/TestLocks.h"
#include "platform/core/Log.h"

namespace pellamo {
namespace {

// A 128-pixel piece image covers 1.641 cells, so the cell is exactly 78 pixels and the image
// starts 25 pixels before it: placed pieces line up on whole pixels of a 78-per-cell board.
constexpr int kPiece = 128;
constexpr int kCell = 78;
constexpr int kMargin = 25;

platform::Image NoisePicture(int width, int height, unsigned seed) {
    platform::Image image(width, height);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t v = random();
            image.At(x, y) = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                              255};
        }
    return image;
}

// Sum of every piece's alpha laid at its home on a board with one cell of margin around it.
std::vector<int> CoverageSums(const PieceAtlas& atlas, int columns, int rows, int& stride) {
    stride = (columns + 2) * kCell;
    std::vector<int> sums(static_cast<std::size_t>(stride * (rows + 2) * kCell), 0);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            const platform::Image piece = atlas.CopySlot(x + y * columns);
            const int left = (x + 1) * kCell - kMargin;
            const int top = (rows - y) * kCell - kMargin; // row 0 of the grid is the bottom one
            for (int j = 0; j < kPiece; ++j)
                for (int i = 0; i < kPiece; ++i)
                    sums[static_cast<std::size_t>((top + j) * stride + left + i)] += piece.At(i, j).a;
        }
    return sums;
}

// Every pixel of the board sums to 255 ±1 and nothing spills outside it.
void ExpectFullCoverage(const PieceAtlas& atlas, int columns, int rows) {
    int stride = 0;
    const std::vector<int> sums = CoverageSums(atlas, columns, rows, stride);
    int bad = 0;
    for (int y = 0; y < (rows + 2) * kCell; ++y)
        for (int x = 0; x < stride; ++x) {
            const bool inside = x >= kCell && x < (columns + 1) * kCell && y >= kCell && y < (rows + 1) * kCell;
            const int sum = sums[static_cast<std::size_t>(y * stride + x)];
            if (inside ? std::abs(sum - 255) > 1 : sum != 0) {
                if (++bad < 5) ADD_FAILURE() << "pixel " << x << "," << y << " sums to " << sum;
            }
        }
    EXPECT_EQ(bad, 0);
}

TEST(PieceBaker, CoveragesOfAllPiecesSumToFullOpacityOnEveryGrid) {
    PieceBaker baker;
    // Every cut at the smallest, a middle and the largest offered size; coverage does not depend
    // on the picture, so a small one still bakes 128-pixel pieces.
    struct Case {
        CutStyle style;
        int n;
    };
    std::vector<Case> cases{{CutStyle::Classic, 2}, {CutStyle::Classic, 5}, {CutStyle::Classic, 6}};
    for (const CutStyle style : AllCutStyles())
        for (const int n : {4, 15, 30}) cases.push_back({style, n});
    for (const Case c : cases) {
        SCOPED_TRACE(std::string(CutStyleName(c.style)) + " " + std::to_string(c.n));
        const platform::Image picture = NoisePicture(c.n * 16, c.n * 16, 7u + c.n);
        const auto locks = test::MakeTestLocks(c.n, c.n, 100u + c.n);
        const PieceAtlas atlas = baker.BakeAll(picture, c.n, c.n, locks, PieceAtlas::kDefaultPageSize,
                                               PieceBaker::kMinPieceSize, PieceCut{c.style, 77u + c.n});
        ASSERT_EQ(atlas.SlotCount(), c.n * c.n);
        ExpectFullCoverage(atlas, c.n, c.n);
    }
}

TEST(PieceShape, EveryCutStaysClearOfCornersAndInsideTheReachOnEveryEdge) {
    for (const CutStyle style : AllCutStyles())
        for (uint32_t key = 0; key < 400; ++key)
            for (const int m : {1, 4, 7}) {
                for (const ShapePoint& p : PieceShape::EdgeCurve(m, PieceCut{style, 5}, key * 7919u)) {
                    ASSERT_LE(std::fabs(p.y), PieceShape::kMaxConnectorReach) << CutStyleName(style) << " " << key;
                    if (std::fabs(p.y) > 0.03f) {
                        ASSERT_GT(p.x, 0.3f) << CutStyleName(style) << " " << key;
                        ASSERT_LT(p.x, 0.7f) << CutStyleName(style) << " " << key;
                    }
                }
            }
}

TEST(PieceShape, WavyConnectorsDifferByEdgeAndSeedAndRoundOnesFromClassic) {
    auto apart = [](const std::vector<ShapePoint>& a, const std::vector<ShapePoint>& b) {
        float largest = 0;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            largest = std::max(largest, std::hypot(a[i].x - b[i].x, a[i].y - b[i].y));
        return largest;
    };
    const PieceCut wavy{CutStyle::Wavy, 11};
    const auto here = PieceShape::EdgeCurve(3, wavy, EdgeKey(2, 2, false));
    EXPECT_GT(apart(here, PieceShape::EdgeCurve(3, wavy, EdgeKey(3, 2, false))), 0.01f);
    EXPECT_GT(apart(here, PieceShape::EdgeCurve(3, PieceCut{CutStyle::Wavy, 12}, EdgeKey(2, 2, false))), 0.01f);
    EXPECT_EQ(apart(here, PieceShape::EdgeCurve(3, wavy, EdgeKey(2, 2, false))), 0.0f);
    EXPECT_GT(apart(PieceShape::EdgeCurve(3), PieceShape::EdgeCurve(3, PieceCut{CutStyle::Round, 0}, 0)), 0.02f);
    // The classic cut is the cut of today's boards, whatever seed or edge it is asked for.
    EXPECT_EQ(apart(PieceShape::EdgeCurve(5), PieceShape::EdgeCurve(5, PieceCut{CutStyle::Classic, 9}, 123)), 0.0f);
}

TEST(PieceBaker, TabOfEveryValueFillsTheBlankOfItsOpposite) {
    PieceBaker baker;
    const platform::Image wide = NoisePicture(2 * kPiece, kPiece, 3), tall = NoisePicture(kPiece, 2 * kPiece, 4);
    for (int v = -7; v <= 7; ++v) {
        if (v == 0) continue;
        SCOPED_TRACE(v);
        // Side by side (right edge v against left edge −v) and stacked (top v against bottom −v).
        const std::vector<PieceLocks> sideBySide{{0, 0, float(v), 0}, {float(-v), 0, 0, 0}};
        ExpectFullCoverage(baker.BakeAll(wide, 2, 1, sideBySide), 2, 1);
        const std::vector<PieceLocks> stacked{{0, float(v), 0, 0}, {0, 0, 0, float(-v)}};
        ExpectFullCoverage(baker.BakeAll(tall, 1, 2, stacked), 1, 2);
    }
}

TEST(PieceBaker, SamplesThePictureUnderTheCell) {
    // A picture whose red is its column and green its row: bilinear sampling reproduces the
    // coordinate exactly, so each pixel tells where in the picture it was taken.
    platform::Image picture(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) picture.At(x, y) = {uint8_t(x), uint8_t(y), 0, 255};
    PieceBaker baker(1);
    const double k = PieceBaker::kPuzzleScaleK;
    for (const auto& [posX, posY] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{1, 1}}) {
        const platform::Image piece = baker.Bake(picture, {posX, posY, 2, 2, {}});
        ASSERT_EQ(piece.Width(), kPiece);
        for (int j = 0; j < kPiece; j += 9)
            for (int i = 0; i < kPiece; i += 9) {
                const double u = (i + 0.5) / kPiece, v = 1.0 - (j + 0.5) / kPiece;
                const double tx = (posX + 0.5 + (u - 0.5) * k) / 2, ty = (posY + 0.5 + (v - 0.5) * k) / 2;
                const double ex = std::clamp(tx * 256 - 0.5, 0.0, 255.0);
                const double ey = std::clamp((1 - ty) * 256 - 0.5, 0.0, 255.0);
                EXPECT_NEAR(piece.At(i, j).r, ex, 1.0) << i << "," << j;
                EXPECT_NEAR(piece.At(i, j).g, ey, 1.0) << i << "," << j;
            }
        EXPECT_EQ(piece.At(kPiece / 2, kPiece / 2).a, 255); // inside the cell
        EXPECT_EQ(piece.At(2, 2).a, 0);                     // the margin outside a square piece
    }
}

TEST(PieceBaker, ImageSizeFollowsPictureAndGridWithMinimum) {
    struct Case {
        int picture, side, expected;
    };
    for (const Case c : {Case{1024, 10, 128}, Case{1024, 4, 256}, Case{1024, 6, 170}, Case{0, 6, 128}}) {
        EXPECT_EQ(PieceBaker::PieceSize(c.picture, c.picture, c.side, c.side), (PieceImageSize{c.expected, c.expected}))
            << c.picture << "/" << c.side;
    }
    PieceBaker baker(2);
    const platform::Image piece = baker.Bake(NoisePicture(1024, 1024, 1), {3, 2, 6, 6, {1, -2, 3, -4}});
    EXPECT_EQ(piece.Width(), 170);
    EXPECT_EQ(piece.Height(), 170);
    // A board may ask for a smaller minimum (its pieces' size on screen), never a larger one, and
    // never below what the picture gives a cell.
    struct MinCase {
        int side, least, expected;
    };
    for (const MinCase c : {MinCase{30, 56, 56}, MinCase{30, 500, 128}, MinCase{30, 0, 34}, MinCase{20, 40, 51}}) {
        EXPECT_EQ(PieceBaker::PieceSize(1024, 1024, c.side, c.side, c.least), (PieceImageSize{c.expected, c.expected}))
            << c.side << " at least " << c.least;
    }
    const auto locks = test::MakeTestLocks(30, 30, 3u);
    const PieceAtlas atlas =
        baker.BakeAll(NoisePicture(1024, 1024, 1), 30, 30, locks, PieceAtlas::kDefaultPageSize, 56);
    ASSERT_EQ(atlas.SlotCount(), 900);
    EXPECT_EQ(atlas.Slot(899).width, 56);
    EXPECT_EQ(atlas.CopySlot(31).Width(),
              baker.Bake(NoisePicture(1024, 1024, 1), {1, 1, 30, 30, locks[31], 56}).Width());
}

TEST(PieceBaker, ThreadedSingleAndAtlasBakesAgree) {
    const platform::Image picture = NoisePicture(6 * 170, 6 * 170, 11);
    const auto locks = test::MakeTestLocks(6, 6, 5);
    PieceBaker single(1), threaded(8);
    const PieceAtlas atlas = threaded.BakeAll(picture, 6, 6, locks);
    platform::Image reused;
    for (const int index : {0, 7, 14, 35}) {
        const PieceBakeRequest request{index % 6, index / 6, 6, 6, locks[static_cast<std::size_t>(index)]};
        const platform::Image a = single.Bake(picture, request);
        threaded.BakeInto(picture, request, reused);
        const platform::Image c = atlas.CopySlot(index);
        ASSERT_EQ(a.ByteSize(), reused.ByteSize());
        EXPECT_TRUE(std::equal(a.Bytes(), a.Bytes() + a.ByteSize(), reused.Bytes())) << index;
        EXPECT_TRUE(std::equal(a.Bytes(), a.Bytes() + a.ByteSize(), c.Bytes())) << index;
    }
}

TEST(PieceBaker, RebakingIntoAnAtlasOfTheSameLayoutReusesItsPages) {
    const platform::Image picture = NoisePicture(4 * 128, 4 * 128, 2);
    PieceBaker baker(4);
    PieceAtlas atlas = baker.BakeAll(picture, 4, 4, test::MakeTestLocks(4, 4, 1));
    const uint8_t* before = atlas.Page(0).Bytes();
    const auto next = test::MakeTestLocks(4, 4, 2);
    ASSERT_TRUE(baker.BakeAll(picture, 4, 4, next, atlas));
    EXPECT_EQ(atlas.Page(0).Bytes(), before);
    const PieceAtlas fresh = baker.BakeAll(picture, 4, 4, next);
    ASSERT_EQ(fresh.ByteSize(), atlas.ByteSize());
    EXPECT_TRUE(std::equal(fresh.Page(0).Bytes(), fresh.Page(0).Bytes() + fresh.ByteSize(), atlas.Page(0).Bytes()));
    // Once released (uploaded), the next bake allocates again; a 5×5 grid gets a new layout.
    atlas.ReleasePages();
    EXPECT_EQ(atlas.ByteSize(), 0u);
    ASSERT_TRUE(baker.BakeAll(picture, 4, 4, next, atlas));
    EXPECT_EQ(atlas.ByteSize(), fresh.ByteSize());
    ASSERT_TRUE(baker.BakeAll(picture, 5, 5, test::MakeTestLocks(5, 5, 3), atlas));
    EXPECT_EQ(atlas.SlotCount(), 25);
}

TEST(PieceAtlas, PacksEqualSlotsOnFewTrimmedPages) {
    const PieceAtlas one(225, 128, 128);
    EXPECT_EQ(one.PageCount(), 1);
    EXPECT_EQ(one.ByteSize(), 225u * 128 * 128 * 4); // 15 × 15 slots, nothing wasted
    const AtlasSlot& last = one.Slot(224);
    EXPECT_EQ(last.x, 14 * 128);
    EXPECT_EQ(last.y, 14 * 128);
    EXPECT_FLOAT_EQ(last.u1, 1.0f);
    EXPECT_FLOAT_EQ(last.v1, 1.0f);
    const PieceAtlas two(300, 128, 128); // 256 on a full 2048² page, the rest on a second
    EXPECT_EQ(two.PageCount(), 2);
    EXPECT_EQ(two.Page(0).Width(), 2048);
    EXPECT_EQ(two.Slot(256).page, 1);
    EXPECT_EQ(two.Slot(256).x, 0);
    const PieceAtlas huge(2, 3000, 3000); // a piece larger than a page gets a page of its own
    EXPECT_EQ(huge.PageCount(), 2);
    EXPECT_EQ(huge.Page(1).Width(), 3000);
}

TEST(PieceBaker, BadInputLogsAndStaysSafe) {
    platform::LogCapture log;
    PieceBaker baker(2);
    const auto locks = test::MakeTestLocks(3, 3, 1);
    EXPECT_EQ(baker.BakeAll(NoisePicture(64, 64, 1), 4, 4, locks).SlotCount(), 0);
    EXPECT_TRUE(log.Contains("PieceBaker: lock count does not match the grid"));

    // A missing picture bakes white pieces that still have their outline.
    const platform::Image blank = baker.Bake(platform::Image(), {1, 1, 3, 3, locks[4]});
    EXPECT_EQ(blank.Width(), 128);
    EXPECT_EQ(blank.At(64, 64), (platform::Color32{255, 255, 255, 255}));
    EXPECT_EQ(blank.At(1, 1).a, 0);

    platform::Image small(16, 16);
    baker.BakeInto(NoisePicture(64, 64, 1), {0, 0, 3, 3, locks[0]}, PixelView::Of(small));
    EXPECT_TRUE(log.Contains("PieceBaker: target does not match the piece size"));
    EXPECT_EQ(small.At(8, 8), platform::Color32{});
}

TEST(PieceShape, EveryMagnitudeHasItsOwnCutAndTheSignMirrorsIt) {
    std::vector<std::vector<ShapePoint>> curves;
    for (int m = 1; m <= 7; ++m) curves.push_back(PieceShape::EdgeCurve(m));
    for (std::size_t a = 0; a < curves.size(); ++a)
        for (std::size_t b = a + 1; b < curves.size(); ++b) {
            ASSERT_EQ(curves[a].size(), curves[b].size());
            float largest = 0;
            for (std::size_t i = 0; i < curves[a].size(); ++i)
                largest =
                    std::max(largest, std::hypot(curves[a][i].x - curves[b][i].x, curves[a][i].y - curves[b][i].y));
            EXPECT_GT(largest, 0.02f) << "magnitudes " << a + 1 << " and " << b + 1 << " look stamped";
        }
    for (int m = 1; m <= 7; ++m) {
        const auto tab = PieceShape::EdgeCurve(m), blank = PieceShape::EdgeCurve(-m);
        for (std::size_t i = 0; i < tab.size(); ++i) {
            EXPECT_EQ(tab[i].x, blank[i].x);
            EXPECT_EQ(tab[i].y, -blank[i].y);
        }
    }
}

TEST(PieceShape, ConnectorsStayClearOfCornersAndInsideTheImage) {
    // Connectors of two edges of one piece could only meet near a corner; a connector that keeps
    // its bulge to the middle of the edge and under the reach can never meet another.
    for (int m = 1; m <= 7; ++m) {
        for (const ShapePoint& p : PieceShape::EdgeCurve(m)) {
            EXPECT_LE(std::fabs(p.y), PieceShape::kMaxConnectorReach) << m;
            if (std::fabs(p.y) > 0.03f) {
                EXPECT_GT(p.x, 0.3f) << m;
                EXPECT_LT(p.x, 0.7f) << m;
            }
        }
    }
    EXPECT_LT(PieceShape::kMaxConnectorReach, (PieceBaker::kPuzzleScaleK - 1.0f) / 2.0f);
    EXPECT_EQ(PieceShape::EdgeCurve(0).size(), 2u);
}

TEST(PieceShape, NeighboursWalkTheSharedEdgeThroughIdenticalPoints) {
    // The right edge of (v) and the left edge of (−v), one cell further right, are one polyline.
    const PieceShape left({0, 0, 4, 0}), right({-4, 0, 0, 0});
    std::set<std::pair<float, float>> rightEdge;
    for (const ShapePoint& p : right.Outline())
        if (p.x < 0.5f) rightEdge.insert({p.x + 1.0f, p.y});
    int shared = 0;
    for (const ShapePoint& p : left.Outline())
        if (p.x > 0.5f && p.y > 0.0f && p.y < 1.0f) shared += rightEdge.count({p.x, p.y}) ? 1 : 0;
    EXPECT_GT(shared, 90);
}

} // namespace
} // namespace pellamo
