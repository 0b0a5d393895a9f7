/*
 * Puts pictures, text, an icon, clipping and blending together in one software-rendered frame and
 * keeps the result as a PNG. Images and text layouts become textures first, then the frame is
 * drawn, read back into an Image, checked and saved. The automatic checks are loose: the frame's
 * width, enough dark pixels in the text rows, and a file that loads again. The rest is left to the
 * eye.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/FontLibrary.h"
#include "platform/render/ImageIO.h"
#include "platform/render/PlaceholderTexture.h"
#include "platform/render/RenderTestWindow.h"
#include "platform/render/RichText.h"
#include "platform/render/TextLayout.h"

using namespace platform;

namespace {
// A picture-like test image: a sky gradient with a sun, so scaling and tint are visible.
Image Landscape(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // For 256 × 256 the sun is a disc of radius 38.4 around (179.2, 76.8), and the hill's
            // edge waves 20 pixels either side of y = 166.4.
            const bool sun = std::hypot(x - w * 0.7, y - h * 0.3) < h * 0.15;
            const bool hill = y > h * 0.65 + 20 * std::sin(x * 0.05);
            // The sun is tested first, so it would win over the hill. Both computed greens fit a
            // byte: the hill stays within 120–159 and the sky below 230.
            image.At(x, y) = sun    ? Color32{255, 220, 60, 255}
                             : hill ? Color32{40, static_cast<uint8_t>(120 + y % 40), 50, 255}
                                    : Color32{90, static_cast<uint8_t>(150 + y * 80 / h), 230, 255};
        }
    return image;
}

Texture TextTexture(Renderer& r, FontLibrary& fonts, const std::string& text, TextSettings s, float width) {
    TextLayout layout(fonts);
    layout.Build(text, s, width, 0);
    return layout.RenderTexture(r);
}
} // namespace

// Draws a frame with pictures, a rotated and a faded copy, a clipped one, and English, Russian
// and Korean text, then saves it as a PNG for people to look at.
TEST(ScreenshotTest, FrameWithPicturesAndThreeScriptsSavesAsPng) {
    rendertest::HeadlessRenderer h(RendererBackend::Software, 720, 960);
    ASSERT_TRUE(h.renderer);
    Renderer& r = *h.renderer;
    FontLibrary fonts(std::string(PELLAMO_ASSETS_DIR) + "/Fonts");

    Texture picture = r.CreateTexture(Landscape(256, 256));
    Texture missing = PlaceholderTexture::Create(r, "Images/Test/missing");
    TextSettings title;
    title.font = "Comfortaa-Bold.ttf";
    title.size = 44;
    title.color = {40, 40, 60, 255};
    title.alignment = TextAnchor::UpperCenter;
    TextSettings body = title;
    body.font = "NotoSans-Regular.ttf";
    body.size = 30;
    Texture english = TextTexture(r, fonts, "Puzzle complete! <color=#3366cc><u>Play again</u></color>", title, 680);
    Texture russian = TextTexture(r, fonts, "Пазл собран! <size=24>Сложность: 36 деталей</size>", body, 680);
    Texture korean = TextTexture(r, fonts, "퍼즐 완성! 다시 하시겠습니까?", body, 680);
    Texture icon = r.CreateTexture(fonts.RenderIcon(0xE037, 96, {255, 255, 255, 255}));

    r.BeginFrame({245, 240, 230, 255});
    r.DrawQuad(picture, Quad::FromRect({20, 20, 320, 320}));
    Quad rotated;
    // Half the side, 160, times the cosine and sine of 0.3 radians: about 152.9 and 47.3. Each
    // corner is (±160, ±160) turned by that angle around mid, in the order top-left, top-right,
    // bottom-right, bottom-left. The first lands near (434, -20), slightly above the frame.
    const float c = std::cos(0.3f) * 160, s = std::sin(0.3f) * 160;
    const PointF mid{540, 180};
    rotated.corners = {PointF{mid.x - c + s, mid.y - s - c},
                       {mid.x + c + s, mid.y + s - c},
                       {mid.x + c - s, mid.y + s + c},
                       {mid.x - c - s, mid.y - s + c}};
    rotated.tint = {255, 255, 255, 160};
    r.DrawQuad(picture, rotated);
    // Cuts the 320-pixel picture to its top-left 200 × 120, which keeps it clear of the
    // placeholder at x = 240 and of the text rows below.
    r.PushClip({20, 360, 200, 120});
    r.DrawQuad(picture, Quad::FromRect({20, 360, 320, 320}, {255, 180, 180, 255}));
    r.PopClip();
    r.DrawQuad(missing, Quad::FromRect({240, 360, 120, 120}));
    r.FillQuad(Quad::FromRect({380, 360, 120, 120}, {30, 160, 90, 255}));
    r.DrawQuad(icon, Quad::FromRect({392, 372, 96, 96}));
    r.FillQuad(Quad::FromRect({520, 360, 120, 120}, {255, 200, 0, 200}), BlendMode::Additive);
    r.DrawQuad(english,
               Quad::FromRect({20, 520, static_cast<float>(english.Width()), static_cast<float>(english.Height())}));
    r.DrawQuad(russian,
               Quad::FromRect({20, 620, static_cast<float>(russian.Width()), static_cast<float>(russian.Height())}));
    r.DrawQuad(korean,
               Quad::FromRect({20, 700, static_cast<float>(korean.Width()), static_cast<float>(korean.Height())}));
    // Read before Present, since SDL does not promise the back buffer's contents afterwards.
    const Image frame = r.ReadPixels();
    r.Present();

    ASSERT_EQ(frame.Width(), 720);
    // The ink has red 40 and the link 51, against a background of 245, so 120 separates them. No
    // shape reaches below y = 480, so nothing but text can count here.
    int dark = 0; // text ink in the text rows
    for (int y = 520; y < 780; ++y)
        for (int x = 0; x < 720; ++x) dark += frame.At(x, y).r < 120;
    EXPECT_GT(dark, 2000);
    const std::string path = ::testing::TempDir() + "render_screenshot.png";
    ASSERT_TRUE(ImageIO::WritePng(frame, path));
    EXPECT_FALSE(ImageIO::Load(path).Empty());
    std::printf("screenshot: %s\n", path.c_str());
}
