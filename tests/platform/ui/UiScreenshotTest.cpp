#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Screen.h"
#include "platform/render/Image.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "support/TestWorld.h"
#include "UiTestHelpers.h"

using namespace platform;

namespace {

constexpr int kW = 600, kH = 800;
const Color kGrey{0.9f, 0.9f, 0.9f, 1};

// A picture with a colour ramp: red grows to the right, green grows downwards.
platform::Image Ramp(int size) {
    platform::Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            img.At(x, y) = {static_cast<uint8_t>(255 * x / (size - 1)), static_cast<uint8_t>(255 * y / (size - 1)), 160,
                            255};
    return img;
}

// A 9-slice frame: a dark 8-pixel border around a white centre.
platform::Image Frame() {
    platform::Image img(32, 32, {40, 40, 40, 255});
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x) img.At(x, y) = {255, 255, 255, 255};
    return img;
}

Node& Place(Node& parent, const std::string& name, float x, float y, float w, float h) {
    Node& n = uitest::Box(parent, name, w, h);
    n.SetAnchoredPosition({x, y});
    return n;
}

UiImage& Solid(Node& parent, const std::string& name, float x, float y, float w, float h, Color c) {
    auto& img = Place(parent, name, x, y, w, h).AddComponent<UiImage>();
    img.color = c;
    return img;
}

void AddLabel(Node& canvas, const std::string& name, float y, const std::string& text) {
    auto& label = Place(canvas, name, 0, y, 560, 56).AddComponent<Text>();
    label.SetFontSize(40);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.color = Color::Black();
    label.SetText(text);
}

void BuildTestScene(Scene& s) {
    Node& canvas = uitest::MakeCanvas(s);
    auto& scaler = canvas.AddComponent<CanvasScaler>();
    scaler.referenceResolution = {kW, kH};
    Node& bg = canvas.AddChild("Background");
    bg.SetAnchorMin({0, 0});
    bg.SetAnchorMax({1, 1});
    bg.SetSizeDelta({0, 0});
    bg.AddComponent<UiImage>().color = kGrey;

    Place(canvas, "Simple", -180, 280, 150, 150).AddComponent<UiImage>().sprite = Sprite::FromImage(Ramp(64));
    auto& sliced = Place(canvas, "Sliced", 90, 280, 280, 110).AddComponent<UiImage>();
    sliced.sprite = Sprite::FromImage(Frame(), {}, {8, 8, 8, 8});
    sliced.type = UiImage::Type::Sliced;
    sliced.color = {1, 0.85f, 0.3f, 1};

    auto& bar = Solid(canvas, "FillBar", 0, 150, 400, 40, {0.1f, 0.7f, 0.2f, 1});
    bar.type = UiImage::Type::Filled;
    bar.fillMethod = UiImage::FillMethod::Horizontal;
    bar.fillOrigin = UiImage::FillOrigin::Left;
    bar.fillAmount = 0.6f;
    auto& radial = Place(canvas, "Radial", -180, 20, 150, 150).AddComponent<UiImage>();
    radial.sprite = Sprite::FromImage(Ramp(64));
    radial.type = UiImage::Type::Filled;
    radial.fillAmount = 0.7f;

    Solid(canvas, "Behind", 60, 20, 120, 120, {0.9f, 0.1f, 0.1f, 1});
    Node& group = Place(canvas, "HalfGroup", 140, 20, 200, 100);
    group.AddComponent<CanvasGroup>().alpha = 0.5f;
    Solid(group, "Blue", 0, 0, 200, 100, {0, 0, 1, 1});

    Node& mask = Place(canvas, "Mask", -100, -130, 200, 80);
    mask.AddComponent<UiImage>().color = {0.2f, 0.2f, 0.3f, 1};
    mask.AddComponent<RectMask2D>();
    Solid(mask, "Wide", 0, 0, 420, 40, {1, 0.5f, 0, 1});

    AddLabel(canvas, "Korean", -230, "안녕하세요, 퍼즐");
    AddLabel(canvas, "Russian", -300, "Привет, мир!");
    AddLabel(canvas, "English", -370, "Hello, <color=#c02020>world</color>!");
}

// Screen pixel of a canvas point (canvas centre at the window centre, 1 unit = 1 pixel).
Color32 At(const platform::Image& img, float x, float y) {
    return img.At(static_cast<int>(kW / 2 + x), static_cast<int>(kH / 2 - y));
}

int DarkPixelsInRow(const platform::Image& img, float y) {
    int dark = 0;
    for (int yy = static_cast<int>(kH / 2 - y - 28); yy < kH / 2 - y + 28; ++yy)
        for (int x = 0; x < kW; ++x)
            if (img.At(x, yy).r < 100 && img.At(x, yy).g < 100) ++dark;
    return dark;
}

::testing::AssertionResult Near(Color32 a, Color32 b, int tol = 6) {
    if (std::abs(a.r - b.r) > tol || std::abs(a.g - b.g) > tol || std::abs(a.b - b.b) > tol)
        return ::testing::AssertionFailure() << "got " << int(a.r) << "," << int(a.g) << "," << int(a.b) << " want "
                                             << int(b.r) << "," << int(b.g) << "," << int(b.b);
    return ::testing::AssertionSuccess();
}

TEST(UiScreenshotTest, TestSceneShowsImagesGroupsMasksAndThreeScripts) {
    Screen::SetSize(kW, kH);
    TestWorld world;
    Screen::SetSize(kW, kH);
    world.BuildScene(BuildTestScene);
    world.RunFrames(1);
    const auto path = std::filesystem::current_path() / "ui_test_scene.png";
    ASSERT_TRUE(world.Screenshot(path));
    const platform::Image img = world.ReadPixels();
    ASSERT_EQ(img.Width(), kW);
    ASSERT_EQ(img.Height(), kH);

    const Color32 grey = kGrey.ToColor32();
    EXPECT_TRUE(Near(At(img, -280, 380), grey));
    // Sliced: the border keeps 8 px at any size; the centre is the tint.
    EXPECT_TRUE(Near(At(img, 90 - 136, 280), {40, 35, 12, 255}, 8));
    EXPECT_TRUE(Near(At(img, 90, 280), {255, 217, 77, 255}));
    // Filled bar: 60 % of 400 from the left.
    EXPECT_TRUE(Near(At(img, -200 + 230, 150), {26, 179, 51, 255}));
    EXPECT_TRUE(Near(At(img, -200 + 250, 150), grey));
    // Radial from the bottom, clockwise, 70 %: the lower-left quarter is filled, the part just
    // left of the bottom-right corner is not.
    EXPECT_FALSE(Near(At(img, -180 - 40, 20 - 40), grey));
    EXPECT_TRUE(Near(At(img, -180 + 30, 20 - 60), grey));
    EXPECT_FALSE(Near(At(img, -180 + 40, 20 + 30), grey)); // inside the wedge that ends at 252°
    EXPECT_TRUE(Near(At(img, -180 + 60, 20 + 10), grey));  // just past its edge
    // Half-alpha group: blue over grey and blue over red.
    EXPECT_TRUE(Near(At(img, 200, 20), {115, 115, 242, 255}));
    EXPECT_TRUE(Near(At(img, 100, 20), {115, 13, 140, 255}));
    // The mask keeps the wide child inside its 200 units.
    EXPECT_TRUE(Near(At(img, -100, -130), {255, 128, 0, 255}));
    EXPECT_TRUE(Near(At(img, -100 + 150, -130), grey));
    // Each script drew glyphs.
    EXPECT_GT(DarkPixelsInRow(img, -230), 400);
    EXPECT_GT(DarkPixelsInRow(img, -300), 400);
    EXPECT_GT(DarkPixelsInRow(img, -370), 300);
    EXPECT_FALSE(world.LogContains("Missing font"));
}

} // namespace

// Without a scaler the canvas draws at scale 1, where a label's texture comes from its measuring
// layout; a new text or colour must still reach the screen.
TEST(UiScreenshotTest, LabelRedrawsAfterItsTextAndColourChange) {
    Screen::SetSize(kW, kH);
    TestWorld world;
    Screen::SetSize(kW, kH);
    Text* label = nullptr;
    world.BuildScene([&](platform::Scene& scene) {
        platform::Node& canvas = uitest::MakeCanvas(scene);
        uitest::Box(canvas, "Paper", kW, kH).AddComponent<UiImage>().color = platform::Color{0.5f, 0.9f, 0.5f, 1};
        label = &uitest::Box(canvas, "Label", 560, 56).AddComponent<Text>();
        label->SetFontSize(40);
        label->color = platform::Color{0, 0, 0, 1};
        label->SetText("IIIII");
    });
    world.RunFrames(1);
    const int before = DarkPixelsInRow(world.ReadPixels(), 0);
    label->SetText("WWWWWWWWWW");
    world.RunFrames(1);
    const int wider = DarkPixelsInRow(world.ReadPixels(), 0);
    EXPECT_GT(wider, before * 2);
    label->color = platform::Color::White();
    world.RunFrames(1);
    EXPECT_LT(DarkPixelsInRow(world.ReadPixels(), 0), wider / 10);
}
