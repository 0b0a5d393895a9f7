/*
 * Checks the renderer by drawing small shapes in plain colours and comparing single pixels with
 * values worked out by hand. The fixture opens a headless window, begins a frame and pushes a
 * render target, so a test's draws land there until Finish reads the pixels and pops it. Tests
 * about the window's own frame pop the target themselves and do not call Finish. Colours are
 * compared through Near, whose tolerance absorbs the rounding differences between backends.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/RenderTestWindow.h"

using platform::BlendMode;
using platform::Color32;
using platform::Image;
using platform::Quad;
using platform::RectF;
using platform::RectI;
using platform::RendererBackend;
using platform::Texture;
using platform::TextureOptions;
using rendertest::Near;

namespace {
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

// Turns off smoothing between texels, so a sample close to a colour border still shows one pure
// colour.
TextureOptions Nearest() {
    TextureOptions o;
    o.linear = false;
    return o;
}

// Every test draws into a 64 × 64 render target and reads it back, on each backend.
class SdlRendererTest : public ::testing::TestWithParam<RendererBackend> {
protected:
    // The target is pushed last, after the frame has begun. When the backend is missing the skip
    // leaves r null; the test body does not run then, but TearDown still does.
    void SetUp() override {
        headless = std::make_unique<rendertest::HeadlessRenderer>(GetParam());
        if (!headless->renderer) GTEST_SKIP() << "no " << rendertest::BackendName(GetParam()) << " renderer here";
        r = headless->renderer.get();
        r->BeginFrame({0, 0, 0, 255});
        target = r->CreateRenderTarget(64, 64);
        ASSERT_TRUE(r->PushRenderTarget(target));
    }
    // Lets go of the target before the renderer that made it. Both steps also work when a test has
    // already emptied these members.
    void TearDown() override {
        target = Texture();
        headless.reset();
    }
    // Reads before popping, because ReadPixels takes the target currently in force. Call it once
    // per test: it removes the fixture's target, and later draws go to the window.
    Image Finish() {
        Image pixels = r->ReadPixels();
        r->PopRenderTarget();
        return pixels;
    }
    std::unique_ptr<rendertest::HeadlessRenderer> headless;
    // Borrowed from headless, which owns the renderer; it dangles once headless is reset.
    platform::SdlRenderer* r = nullptr;
    Texture target;
};

TEST_P(SdlRendererTest, TintedQuadCoversItsRectangleOnly) {
    r->Clear(kBlue);
    Texture white = r->CreateTexture(Image(4, 4, kWhite));
    // Red at alpha 128 over blue gives red 128 and leaves blue 255 × 127 / 255 = 127. The
    // rectangle spans 16 up to but not including 48, so (47, 47) is the last pixel covered and
    // (48, 48) stays blue.
    r->DrawQuad(white, Quad::FromRect({16, 16, 32, 32}, {255, 0, 0, 128}));
    const Image px = Finish();
    ASSERT_EQ(px.Width(), 64);
    EXPECT_TRUE(Near(px.At(32, 32), {128, 0, 127, 255}));
    EXPECT_TRUE(Near(px.At(16, 16), {128, 0, 127, 255}));
    EXPECT_TRUE(Near(px.At(47, 47), {128, 0, 127, 255}));
    EXPECT_TRUE(Near(px.At(48, 48), kBlue));
    EXPECT_TRUE(Near(px.At(8, 8), kBlue));
}

TEST_P(SdlRendererTest, UvRectSelectsPartOfTheTexture) {
    Image quadrants(2, 2);
    quadrants.At(0, 0) = kRed, quadrants.At(1, 0) = kGreen, quadrants.At(0, 1) = kBlue, quadrants.At(1, 1) = kWhite;
    Texture t = r->CreateTexture(quadrants, Nearest());
    Quad top = Quad::FromRect({0, 0, 64, 32});
    top.uv = {0.5f, 0, 0.5f, 0.5f}; // the top-right texel: green
    Quad bottom = Quad::FromRect({0, 32, 64, 32});
    bottom.uv = {0, 0.5f, 0.5f, 0.5f}; // the bottom-left texel: blue
    r->DrawQuad(t, top);
    r->DrawQuad(t, bottom);
    const Image px = Finish();
    // The columns run nearly edge to edge, and rows 29 and 34 sit close to the seam at y = 32,
    // where a neighbouring texel would bleed in if the uv rectangle were off.
    for (int x : {1, 32, 62}) {
        EXPECT_TRUE(Near(px.At(x, 2), kGreen)) << x;
        EXPECT_TRUE(Near(px.At(x, 29), kGreen)) << x;
        EXPECT_TRUE(Near(px.At(x, 34), kBlue)) << x;
        EXPECT_TRUE(Near(px.At(x, 62), kBlue)) << x;
    }
}

TEST_P(SdlRendererTest, MirroredUvAndMirroredCornersFlipThePicture) {
    Image strip(16, 16, kRed); // left half red, right half green
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x) strip.At(x, y) = kGreen;
    Texture t = r->CreateTexture(strip, Nearest());
    Quad uvFlipped = Quad::FromRect({0, 0, 64, 32});
    // Starts at the right edge with a negative width, so u runs from 1 down to 0.
    uvFlipped.uv = {1, 0, -1, 1};
    Quad cornersFlipped = Quad::FromRect({0, 32, 64, 32}); // as a node with a negative x scale gives
    // Corners go top-left, top-right, bottom-right, bottom-left. Swapping within each pair
    // exchanges left and right while the uv stays tied to the corner's index, so the picture is
    // mirrored and the winding reversed.
    std::swap(cornersFlipped.corners[0], cornersFlipped.corners[1]);
    std::swap(cornersFlipped.corners[2], cornersFlipped.corners[3]);
    r->DrawQuad(t, uvFlipped);
    r->DrawQuad(t, cornersFlipped);
    const Image px = Finish();
    for (int y : {8, 40}) {
        EXPECT_TRUE(Near(px.At(4, y), kGreen)) << y;
        EXPECT_TRUE(Near(px.At(60, y), kRed)) << y;
    }
}

TEST_P(SdlRendererTest, BlendModesCombineAsNamed) {
    struct Case {
        const char* name;
        Color32 texel;
        bool premultipliedTexture;
        Color32 tint;
        BlendMode mode;
        Color32 expected; // over opaque (0, 0, 200)
    };
    // Half opacity leaves 200 × 127 / 255 ≈ 100 of the blue backdrop. In the premultiplied tinted
    // case, white times the green tint at alpha 128 adds (0, 128, 0). Additive keeps the full 200
    // and adds the source scaled by its alpha: 200 × 128 / 255 ≈ 100 for the faded one.
    const Case cases[] = {
        {"normal half red", {255, 0, 0, 128}, false, kWhite, BlendMode::Normal, {128, 0, 100, 255}},
        {"normal with group opacity",
         {255, 0, 0, 255},
         false,
         {255, 255, 255, 128},
         BlendMode::Normal,
         {128, 0, 100, 255}},
        {"premultiplied half red", {128, 0, 0, 128}, true, kWhite, BlendMode::Premultiplied, {128, 0, 100, 255}},
        {"premultiplied with group opacity",
         {255, 0, 0, 255},
         true,
         {255, 255, 255, 128},
         BlendMode::Premultiplied,
         {128, 0, 100, 255}},
        {"premultiplied tinted",
         {255, 255, 255, 255},
         true,
         {0, 255, 0, 128},
         BlendMode::Premultiplied,
         {0, 128, 100, 255}},
        {"additive", {100, 100, 0, 255}, false, kWhite, BlendMode::Additive, {100, 100, 200, 255}},
        {"additive faded", {200, 200, 0, 255}, false, {255, 255, 255, 128}, BlendMode::Additive, {100, 100, 200, 255}},
    };
    r->Clear({0, 0, 200, 255});
    // Keeps every texture alive until the pixels have been read, as draws are gathered into
    // batches.
    std::vector<Texture> keep;
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        TextureOptions options;
        options.premultiplied = cases[i].premultipliedTexture;
        keep.push_back(r->CreateTexture(Image(2, 2, cases[i].texel), options));
        // Each case gets its own 8-pixel square along the top and is sampled at its middle. Seven
        // cases use 56 of the 64 pixels, so there is room for one more in this row.
        r->DrawQuad(keep.back(), Quad::FromRect({i * 8.0f, 0, 8, 8}, cases[i].tint), cases[i].mode);
    }
    const Image px = Finish();
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        EXPECT_TRUE(Near(px.At(i * 8 + 4, 4), cases[i].expected)) << cases[i].name;
}

TEST_P(SdlRendererTest, ClipRectsIntersectAndPopBack) {
    r->Clear(kBlue);
    r->PushClip({0, 0, 40, 40});
    r->PushClip({20, 20, 40, 40}); // in force: (20, 20)–(40, 40)
    r->FillQuad(Quad::FromRect({0, 0, 64, 64}, kRed));
    // Brings back the outer clip, not an unclipped state: the green at (5, 5) shows and the one at
    // (55, 5) does not.
    r->PopClip();
    r->FillQuad(Quad::FromRect({0, 0, 10, 10}, kGreen));
    r->FillQuad(Quad::FromRect({50, 0, 10, 10}, kGreen)); // outside the outer clip
    r->PopClip();
    r->FillQuad(Quad::FromRect({54, 54, 10, 10}, kGreen));
    r->PushClip({0, 0, 10, 10});
    // An empty intersection must not be taken for "no clip". White at (32, 32), inside the inner
    // rectangle, would give that away.
    r->PushClip({30, 30, 5, 5}); // disjoint: nothing may be drawn
    r->FillQuad(Quad::FromRect({0, 0, 64, 64}, kWhite));
    r->PopClip();
    r->PopClip();
    const Image px = Finish();
    EXPECT_TRUE(Near(px.At(30, 30), kRed));
    EXPECT_TRUE(Near(px.At(10, 30), kBlue));
    EXPECT_TRUE(Near(px.At(45, 45), kBlue));
    EXPECT_TRUE(Near(px.At(5, 5), kGreen));
    EXPECT_TRUE(Near(px.At(55, 5), kBlue));
    EXPECT_TRUE(Near(px.At(58, 58), kGreen));
    EXPECT_TRUE(Near(px.At(32, 32), kRed)); // the disjoint clip drew nothing
}

// Opaque fills take a faster road than translucent ones; both cover the same pixels, whole or
// fractional edges, clipped or not.
TEST_P(SdlRendererTest, OpaqueFillsCoverThePixelsTranslucentOnesDo) {
    // Fractional edges, the whole target, a sliver 0.4 pixels wide, and a band that overhangs both
    // sides.
    const RectF rects[] = {
        {10.3f, 20.5f, 30.4f, 19.7f}, {0, 0, 64, 64}, {5.5f, 5.5f, 0.4f, 40}, {-7.2f, 33.9f, 80, 9.6f}};
    for (const RectF& rect : rects) {
        SCOPED_TRACE(rect.x);
        Image seen[2];
        for (int pass = 0; pass < 2; ++pass) {
            r->Clear(kBlue);
            r->PushClip({2, 3, 58, 57});
            // Alpha 254 takes the translucent road yet gives about (254, 0, 1) over blue, still
            // within Near's tolerance of red. Both passes can therefore be tested for "red or
            // not", which compares coverage rather than exact colour.
            r->FillQuad(Quad::FromRect(rect, {255, 0, 0, static_cast<uint8_t>(pass == 0 ? 255 : 254)}));
            r->PopClip();
            seen[pass] = r->ReadPixels();
        }
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_EQ(static_cast<bool>(Near(seen[0].At(x, y), kRed)),
                          static_cast<bool>(Near(seen[1].At(x, y), kRed)))
                    << x << "," << y;
    }
    // Called for its pop; the pixels it returns are not needed.
    Finish();
}

TEST_P(SdlRendererTest, RotatedQuadFollowsItsCorners) {
    r->Clear({0, 0, 0, 255});
    Quad diamond;
    // The diamond holds the points where |x - 32| + |y - 32| is at most 24. (32, 12) gives 20 and
    // is inside; (12, 12) gives 40 and is outside, though the bounding box from 8 to 56 contains
    // it.
    diamond.corners = {platform::PointF{32, 8}, {56, 32}, {32, 56}, {8, 32}};
    diamond.tint = kWhite;
    r->FillQuad(diamond);
    const Image px = Finish();
    EXPECT_TRUE(Near(px.At(32, 32), kWhite));
    EXPECT_TRUE(Near(px.At(32, 12), kWhite));
    EXPECT_TRUE(Near(px.At(12, 12), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(px.At(52, 52), {0, 0, 0, 255}));
}

TEST_P(SdlRendererTest, UpdateReplacesPixelsOnlyForLaterDraws) {
    TextureOptions options = Nearest();
    // Keeps a copy of the pixels in memory for Pixels() to return; the last checks see that Update
    // changes that copy too.
    options.keepPixels = true;
    Texture t = r->CreateTexture(Image(4, 4, kRed), options);
    // This draw may still be waiting in a batch when the texture changes, and must show the old
    // pixels all the same.
    r->DrawQuad(t, Quad::FromRect({0, 0, 4, 4}));
    EXPECT_TRUE(t.Update(Image(2, 2, kGreen), 3, 3)); // cut to the texture's last pixel
    r->DrawQuad(t, Quad::FromRect({8, 0, 4, 4}));
    {
        platform::LogCapture log;
        // Lies wholly outside the 4 × 4 texture, so unlike the overlapping update above it is
        // refused and logged.
        EXPECT_FALSE(t.Update(Image(2, 2, kGreen), 10, 10));
        EXPECT_TRUE(log.Contains("Texture update ignored"));
    }
    const Image px = Finish();
    EXPECT_TRUE(Near(px.At(3, 3), kRed)); // drawn before the update
    EXPECT_TRUE(Near(px.At(11, 3), kGreen));
    EXPECT_TRUE(Near(px.At(10, 2), kRed));
    ASSERT_NE(t.Pixels(), nullptr);
    EXPECT_EQ(t.Pixels()->At(3, 3), kGreen);
    EXPECT_EQ(t.Pixels()->At(2, 2), kRed);
}

TEST_P(SdlRendererTest, RenderTargetHoldsPremultipliedColoursAndComposes) {
    r->Clear({0, 0, 0, 0});
    r->FillQuad(Quad::FromRect({0, 0, 64, 64}, {255, 0, 0, 128}));
    // Finish also pops the target, which is then free to be drawn as a texture below.
    const Image layer = Finish();
    EXPECT_TRUE(Near(layer.At(10, 10), {128, 0, 0, 128}));

    Texture canvas = r->CreateRenderTarget(8, 8);
    ASSERT_TRUE(r->PushRenderTarget(canvas));
    r->Clear(kBlue);
    r->DrawQuad(target, Quad::FromRect({0, 0, 8, 8}), BlendMode::Premultiplied);
    const Image composed = r->ReadPixels();
    r->PopRenderTarget();
    if (r->SupportsPremultiplied()) {
        // The layer's red is already multiplied, so it is added as it is: 128, over 255 × 127 /
        // 255 = 127 of blue. Straight alpha multiplies it a second time: 128 × 128 / 255 ≈ 64.
        EXPECT_TRUE(Near(composed.At(4, 4), {128, 0, 127, 255}));
    } else {
        // Without premultiplied blending the layer is blended as straight alpha (documented).
        EXPECT_TRUE(Near(composed.At(4, 4), {64, 0, 127, 255}));
    }
}

TEST_P(SdlRendererTest, BatchesRunsOfOneTextureAndBlendMode) {
    // The frames below go to the window, so the fixture's target must come off first.
    r->PopRenderTarget();
    Texture a = r->CreateTexture(Image(2, 2, kRed));
    Texture b = r->CreateTexture(Image(2, 2, kGreen));
    r->BeginFrame(kBlue);
    for (int i = 0; i < 10; ++i) r->DrawQuad(a, Quad::FromRect({i * 4.0f, 0, 4, 4}));
    r->Present();
    EXPECT_EQ(r->GeometryCallsThisFrame(), 1);
    r->BeginFrame(kBlue);
    for (int i = 0; i < 4; ++i) r->DrawQuad(i % 2 ? a : b, Quad::FromRect({i * 4.0f, 0, 4, 4}));
    r->DrawQuad(a, Quad::FromRect({0, 8, 4, 4}), BlendMode::Additive);
    r->FillQuad(Quad::FromRect({0, 16, 4, 4}, kWhite));
    r->FillQuad(Quad::FromRect({8, 16, 4, 4}, kWhite));
    r->Present();
    // The textures alternate b, a, b, a, which makes four runs. The additive draw breaks the run
    // although its texture is the same, and the two plain fills share the sixth call. The count
    // starts afresh each frame, or it would be 7.
    EXPECT_EQ(r->GeometryCallsThisFrame(), 6);
}

TEST_P(SdlRendererTest, WindowFrameReadsBackAtDrawableSize) {
    r->PopRenderTarget();
    r->BeginFrame({10, 20, 30, 255});
    r->FillQuad(Quad::FromRect({0, 0, 16, 16}, kRed));
    const Image frame = r->ReadPixels();
    r->Present();
    // Asked of the window rather than assumed to be 256 × 256, because a high-density display can
    // have more pixels than the size requested.
    const auto drawable = headless->window->DrawableSize();
    ASSERT_EQ(frame.Width(), drawable.width);
    ASSERT_EQ(frame.Height(), drawable.height);
    EXPECT_TRUE(Near(frame.At(8, 8), kRed));
    EXPECT_TRUE(Near(frame.At(100, 100), {10, 20, 30, 255}));
}

TEST_P(SdlRendererTest, TextureOutlivingItsRendererIsInert) {
    Texture survivor = r->CreateTexture(Image(2, 2, kRed));
    EXPECT_TRUE(survivor.Valid());
    // The fixture's own target goes before the renderer, leaving survivor as the one texture under
    // test. From the reset on, r must not be used.
    target = Texture();
    headless.reset(); // renderer and window go first
    EXPECT_FALSE(survivor.Valid());
    EXPECT_FALSE(survivor.Update(Image(1, 1, kGreen)));
} // survivor's destructor must not touch the freed renderer

TEST_P(SdlRendererTest, PushingAPlainTextureAsTargetFails) {
    Texture plain = r->CreateTexture(Image(2, 2, kRed));
    platform::LogCapture log;
    EXPECT_FALSE(r->PushRenderTarget(plain));
    EXPECT_TRUE(log.Contains("PushRenderTarget needs a render target"));
    // The refused push must add nothing to the stack, so the single pop here is for the fixture's
    // target.
    Finish();
}

// Runs each test once per backend, with the backend's name as the suffix. GoogleTest needs these
// suffixes to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Backends, SdlRendererTest, ::testing::Values(RendererBackend::Software, RendererBackend::Gpu),
                         [](const auto& info) { return rendertest::BackendName(info.param); });

} // namespace
