// Shadow effects: the soft shadow's look (a screenshot), its cache, and the plain offset shadow.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/core/ProcessState.h"
#include "platform/core/Screen.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/Image.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/OffsetShadow.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/SoftShadow.h"
#include "platform/ui/SoftShadowCache.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/UiImage.h"
#include "support/TestWorld.h"
#include "UiTestHelpers.h"

using namespace platform;

namespace {

constexpr int kW = 600, kH = 600;
const Color kPaper{0.93f, 0.90f, 0.84f, 1};

// A piece-like silhouette: a square body with a round tab on the right and a round blank at the
// top, anti-aliased by 4×4 supersampling, coloured with a ramp.
platform::Image PieceImage(int size) {
    platform::Image img(size, size);
    const float body0 = size * 0.18f, body1 = size * 0.82f, r = size * 0.14f;
    auto inside = [&](float x, float y) {
        const bool body = x >= body0 && x <= body1 && y >= body0 && y <= body1;
        const bool tab = std::hypot(x - (body1 + r * 0.6f), y - size * 0.5f) <= r;
        const bool blank = std::hypot(x - size * 0.5f, y - (body0 + r * 0.4f)) <= r;
        return (body && !blank) || tab;
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int n = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) n += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
            img.At(x, y) = {static_cast<uint8_t>(60 + 180 * x / size), static_cast<uint8_t>(120 + 100 * y / size), 200,
                            static_cast<uint8_t>(n * 255 / 16)};
        }
    return img;
}

Node& Place(Node& parent, const std::string& name, float x, float y, float w, float h) {
    Node& n = uitest::Box(parent, name, w, h);
    n.SetAnchoredPosition({x, y});
    return n;
}

// The piece's defaults at full size on a 200-wide element: blur and offset 5 % of the width.
SoftShadow& AddPieceShadow(Node& n) {
    auto& s = n.AddComponent<SoftShadow>();
    s.blurSize = 10;
    s.offsetDistance = 10;
    s.offsetAngle = 45;
    s.color = {0, 0, 0, 0.6f};
    return s;
}

void BuildShadowScene(Scene& s) {
    Node& canvas = uitest::MakeCanvas(s);
    canvas.AddComponent<CanvasScaler>().referenceResolution = {kW, kH};
    Node& bg = canvas.AddChild("Paper");
    bg.SetAnchorMin({0, 0});
    bg.SetAnchorMax({1, 1});
    bg.AddComponent<UiImage>().color = kPaper;

    // Kept pixels: the coverage is read on the CPU.
    TextureOptions keep;
    keep.keepPixels = true;
    Node& cpu = Place(canvas, "CpuPiece", -140, 140, 200, 200);
    cpu.AddComponent<UiImage>().sprite = Sprite::FromImage(PieceImage(128), keep);
    AddPieceShadow(cpu);
    // No kept pixels: the coverage is read back from the renderer.
    Node& gpu = Place(canvas, "GpuPiece", 140, 140, 200, 200);
    gpu.AddComponent<RawImage>().texture = UiContext::CreateTexture(PieceImage(128));
    AddPieceShadow(gpu);
    // A plain card with a wide, soft shadow.
    Node& card = Place(canvas, "Card", -140, -140, 180, 120);
    card.AddComponent<UiImage>().color = {0.98f, 0.98f, 1.0f, 1};
    auto& cardShadow = AddPieceShadow(card);
    cardShadow.blurSize = 24;
    cardShadow.offsetDistance = 14;
    // The plain offset shadow.
    Node& hard = Place(canvas, "Hard", 140, -140, 180, 120);
    hard.AddComponent<UiImage>().color = {0.3f, 0.6f, 0.9f, 1};
    hard.AddComponent<OffsetShadow>().effectDistance = {8, -8};
}

// Screen pixel of a canvas point (canvas centre at the window centre).
Color32 At(const platform::Image& img, float x, float y) {
    return img.At(static_cast<int>(kW / 2 + x), static_cast<int>(kH / 2 - y));
}

class SoftShadowTest : public ::testing::Test {
protected:
    SoftShadowTest() {
        Screen::SetSize(kW, kH);
        world = std::make_unique<TestWorld>();
        Screen::SetSize(kW, kH);
        world->BuildScene(BuildShadowScene);
        world->RunFrames(1);
    }
    ~SoftShadowTest() override { world->engine().Shutdown(); }
    std::unique_ptr<TestWorld> world;
};

TEST_F(SoftShadowTest, ShadowsFallDownRightAndFadeSoftly) {
    ASSERT_TRUE(world->Screenshot(std::filesystem::current_path() / "soft_shadow.png"));
    const platform::Image img = world->ReadPixels();
    ASSERT_EQ(img.Width(), kW);
    const Color32 paper = kPaper.ToColor32();
    for (float cx : {-140.0f, 140.0f}) {
        // Below the body's lower edge (y = 140 - 64) the shadow is darkest near the piece and
        // fades into the paper, without a hard step.
        int last = -1, steps = 0;
        for (float y = 140 - 64 - 2; y >= 140 - 64 - 20; y -= 1) {
            const int v = At(img, cx + 10, y).r;
            EXPECT_GE(v, last - 1) << "brightness grows away from the piece at y " << y;
            if (last >= 0) steps = std::max(steps, v - last);
            last = v;
        }
        EXPECT_LT(At(img, cx + 10, 140 - 64 - 4).r, paper.r - 40) << "dark just below the piece";
        EXPECT_NEAR(At(img, cx + 10, 140 - 64 - 22).r, paper.r, 3) << "paper again further away";
        EXPECT_LT(steps, 40) << "a soft edge, not a hard one";
        // Nothing above and to the left: the light comes from there.
        EXPECT_NEAR(At(img, cx - 70, 140 + 70).r, paper.r, 3);
    }
    // The offset shadow: a hard copy 8 units down and right.
    EXPECT_LT(At(img, 140 + 94, -140 - 60 - 4).r, paper.r - 30);
    EXPECT_NEAR(At(img, 140 - 94, -140 + 64).r, paper.r, 3);
}

TEST_F(SoftShadowTest, FramesReuseTheBlurAndANewBlurSizeBlursOnce) {
    world->ReadPixels();
    const int blurs = SoftShadowCache::BlurCount();
    EXPECT_EQ(blurs, 3);
    world->ReadPixels();
    world->ReadPixels();
    EXPECT_EQ(SoftShadowCache::BlurCount(), blurs) << "drawing again blurs nothing";
    auto* shadow = world->scenes().ActiveScene().FindRoot("Canvas")->Find("CpuPiece")->GetComponent<SoftShadow>();
    shadow->blurSize = 4;
    world->ReadPixels();
    world->ReadPixels();
    EXPECT_EQ(SoftShadowCache::BlurCount(), blurs + 1);
    EXPECT_EQ(shadow->blurSize, 4) << "drawing leaves the effect as it was";
}

TEST_F(SoftShadowTest, NoBlurAndNoOffsetDrawsNothing) {
    for (const char* name : {"CpuPiece", "GpuPiece", "Card"}) {
        auto* shadow = world->scenes().ActiveScene().FindRoot("Canvas")->Find(name)->GetComponent<SoftShadow>();
        shadow->blurSize = 0;
        shadow->offsetDistance = 0;
    }
    const platform::Image img = world->ReadPixels();
    EXPECT_EQ(SoftShadowCache::BlurCount(), 0);
    EXPECT_NEAR(At(img, -140 + 10, 140 - 64 - 4).r, kPaper.ToColor32().r, 3);
}

// A piece's shadow is named by its silhouette: the same piece uploaded into another texture, or
// at a new revision, keeps its blur; an unnamed shape is still keyed by its texture.
TEST(SoftShadowCacheTest, ANamedSilhouetteIsBlurredOnceWhereverItsTextureIs) {
    ResetProcessState();
    RecordingRenderer r;
    TextureOptions keep;
    keep.keepPixels = true;
    Texture first = r.CreateTexture(PieceImage(64), keep);
    Texture second = r.CreateTexture(PieceImage(64), keep);
    const Rect local{0, 0, 100, 100};
    ASSERT_TRUE(SoftShadowCache::Find(r, GraphicShape{&first, {0, 0, 1, 1}, local, 42}, 6));
    EXPECT_EQ(SoftShadowCache::BlurCount(), 1);
    ASSERT_TRUE(SoftShadowCache::Find(r, GraphicShape{&second, {0, 0, 1, 1}, local, 42}, 6));
    first.Update(PieceImage(64));
    ASSERT_TRUE(SoftShadowCache::Find(r, GraphicShape{&first, {0, 0, 1, 1}, local, 42}, 6));
    EXPECT_EQ(SoftShadowCache::BlurCount(), 1) << "the same silhouette in another texture is not blurred again";
    ASSERT_TRUE(SoftShadowCache::Find(r, GraphicShape{&second, {0, 0, 1, 1}, local}, 6));
    ASSERT_TRUE(SoftShadowCache::Find(r, GraphicShape{&first, {0, 0, 1, 1}, local}, 6));
    EXPECT_EQ(SoftShadowCache::BlurCount(), 3) << "unnamed shapes are keyed by their texture";
    ResetProcessState();
}

// Every loose piece of a 30 × 30 board keeps its blur; past the limit the least recently used
// goes first, and one used again stays.
TEST(SoftShadowCacheTest, TheLeastRecentlyUsedBlurGoesPastTheLimit) {
    ResetProcessState();
    RecordingRenderer r;
    const auto find = [&r](uint64_t name) {
        return SoftShadowCache::Find(r, GraphicShape{nullptr, {0, 0, 1, 1}, {0, 0, 100, 60}, name}, 6).has_value();
    };
    for (uint64_t name = 1; name <= SoftShadowCache::kMaxEntries; ++name) ASSERT_TRUE(find(name));
    EXPECT_GE(SoftShadowCache::kMaxEntries, 900);
    ASSERT_TRUE(find(1)); // used again: now the most recent
    ASSERT_TRUE(find(SoftShadowCache::kMaxEntries + 1));
    EXPECT_EQ(SoftShadowCache::EntryCount(), SoftShadowCache::kMaxEntries);
    const int blurs = SoftShadowCache::BlurCount();
    ASSERT_TRUE(find(1));
    EXPECT_EQ(SoftShadowCache::BlurCount(), blurs) << "the one used again was kept";
    ASSERT_TRUE(find(2));
    EXPECT_EQ(SoftShadowCache::BlurCount(), blurs + 1) << "the oldest was dropped";
    ResetProcessState();
}

} // namespace
