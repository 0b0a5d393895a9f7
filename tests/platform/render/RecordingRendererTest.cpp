/*
 * Checks RecordingRenderer, which writes draw calls down as commands that a test can read back,
 * and the placeholder for missing pictures. Each recorded draw carries the clip and target in
 * force when it was made. Batches are counted separately, so a draw can be recorded without
 * costing one.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/PlaceholderTexture.h"
#include "platform/render/RecordingRenderer.h"

using platform::BlendMode;
using platform::Image;
using platform::Quad;
using platform::RecordingRenderer;
using platform::RectI;
using Kind = platform::RecordingRenderer::Kind;

TEST(RecordingRendererTest, RecordsDrawsWithTheirClipTargetAndBatches) {
    RecordingRenderer r(100, 200);
    auto a = r.CreateTexture(Image(2, 2, {255, 0, 0, 255}));
    auto b = r.CreateTexture(Image(2, 2, {0, 255, 0, 255}));
    auto layer = r.CreateRenderTarget(10, 10);
    r.BeginFrame({0, 0, 0, 255});
    r.DrawQuad(a, Quad::FromRect({0, 0, 1, 1}));
    r.DrawQuad(a, Quad::FromRect({1, 0, 1, 1}));                      // same batch
    r.DrawQuad(a, Quad::FromRect({2, 0, 1, 1}), BlendMode::Additive); // new mode: new batch
    r.PushClip({10, 10, 50, 50});
    // Nested clips intersect: 10 to 60 and 40 to 90 leave 40 to 60 on both axes, which is the {40,
    // 40, 20, 20} expected below.
    r.PushClip({40, 40, 50, 50});
    r.DrawQuad(b, Quad::FromRect({42, 42, 5, 5}, {1, 2, 3, 4})); // clip change: new batch
    r.DrawQuad(a, Quad::FromRect({0, 0, 5, 5}));                 // outside the clip: no batch
    r.DrawQuad(b, Quad::FromRect({50, 50, 5, 5}));               // so this one joins the last
    r.PopClip();
    r.PopClip();
    ASSERT_TRUE(r.PushRenderTarget(layer));
    r.FillQuad(Quad::FromRect({0, 0, 10, 10}, {9, 9, 9, 9}));
    r.PopRenderTarget();
    r.Present();

    const auto draws = r.Draws();
    // Six quads and one fill. Clip changes and Present are not among the draws.
    ASSERT_EQ(draws.size(), 7u);
    EXPECT_EQ(draws[0].textureId, a.Id());
    EXPECT_EQ(draws[0].clip, (RectI{0, 0, 100, 200}));
    EXPECT_EQ(draws[2].mode, BlendMode::Additive);
    EXPECT_EQ(draws[3].clip, (RectI{40, 40, 20, 20}));
    EXPECT_EQ(draws[3].color, (platform::Color32{1, 2, 3, 4}));
    EXPECT_EQ(draws[4].textureId, a.Id()); // recorded all the same
    EXPECT_EQ(draws[6].kind, Kind::Fill);
    EXPECT_EQ(draws[6].target, layer.Id());
    // A render target starts with its own full area as clip, not that of the screen.
    EXPECT_EQ(draws[6].clip, (RectI{0, 0, 10, 10}));
    // The four are the two plain quads with a, the additive one, the two visible quads with b, and
    // the fill in the layer.
    EXPECT_EQ(r.BatchesThisFrame(), 4);
    EXPECT_EQ(r.Commands().back().kind, Kind::Present);
}

TEST(RecordingRendererTest, TexturesAreCountedAndUnbalancedPopsLogged) {
    RecordingRenderer r;
    {
        // The inner block makes the texture handles go out of scope, which must bring the live
        // count back to 0.
        auto t = r.CreateTexture(Image(3, 3));
        EXPECT_EQ(r.LiveTextures(), 1);
        // Places a 1 x 1 image on the last pixel of the 3 x 3 texture, the furthest position that
        // still fits.
        EXPECT_TRUE(t.Update(Image(1, 1, {1, 1, 1, 1}), 2, 2));
        EXPECT_EQ(r.Commands().back().kind, Kind::Upload);
        EXPECT_EQ(t.Pixels()->At(2, 2), (platform::Color32{1, 1, 1, 1}));
        // An empty image gives an invalid handle instead of a texture.
        auto empty = r.CreateTexture(Image());
        EXPECT_FALSE(empty.Valid());
    }
    EXPECT_EQ(r.LiveTextures(), 0);
    platform::LogCapture log;
    // Nothing was pushed on this renderer, so both pops find no partner; they are logged and the
    // program goes on.
    r.PopClip();
    r.PopRenderTarget();
    EXPECT_TRUE(log.Contains("PopClip without a matching PushClip"));
    EXPECT_TRUE(log.Contains("PopRenderTarget without a matching PushRenderTarget"));
}

TEST(PlaceholderTextureTest, MissingPictureLogsItsNameAndGivesAChecker) {
    RecordingRenderer r;
    platform::LogCapture log;
    auto t = platform::PlaceholderTexture::Create(r, "Images/Animals/unicorn");
    EXPECT_TRUE(log.Contains("Missing picture: Images/Animals/unicorn"));
    ASSERT_TRUE(t.Valid());
    // Checked for null first because the pixels are read through this pointer below.
    ASSERT_NE(t.Pixels(), nullptr);
    const platform::Color32 magenta{255, 0, 255, 255}, grey{128, 128, 128, 255};
    EXPECT_EQ(t.Pixels()->At(0, 0), magenta);
    // Moving 8 pixels along one axis changes the colour, and moving 8 along both brings the first
    // one back.
    EXPECT_EQ(t.Pixels()->At(8, 0), grey);
    EXPECT_EQ(t.Pixels()->At(8, 8), magenta);
}
