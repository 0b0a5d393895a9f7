/*
 * Takes pictures through ImageIO in both directions: PNG to a file and back, JPEG from memory, and
 * resizing. PNG must return every pixel unchanged, while JPEG is compared with a tolerance. Bad
 * input gives an empty result or false instead of an exception.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/render/ImageIO.h"

using platform::Color32;
using platform::Image;
using platform::ImageIO;

namespace {
// Red grows from 0 to 255 across and green does so downwards, so swapped axes or rows show up. At
// width 37, x = 18 gives 18 * 255 / 36 = 127. Both sides must be at least 2, or the division is by
// zero.
Image Gradient(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.At(x, y) = {static_cast<uint8_t>(x * 255 / (w - 1)), static_cast<uint8_t>(y * 255 / (h - 1)), 77,
                              static_cast<uint8_t>((x + y) % 256)};
    return image;
}
} // namespace

TEST(ImageIOTest, PngWrittenAndReadBackIsExact) {
    const Image original = Gradient(37, 21);
    const std::string path = ::testing::TempDir() + "imageio_roundtrip.png";
    ASSERT_TRUE(ImageIO::WritePng(original, path));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    const Image back = ImageIO::Load(path);
    ASSERT_EQ(back.Width(), 37);
    ASSERT_EQ(back.Height(), 21);
    // The first pixel has alpha 0 but blue 77, so this also shows that the colour of transparent
    // pixels survives.
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 37; ++x) ASSERT_EQ(back.At(x, y), original.At(x, y)) << x << "," << y;
    std::remove(path.c_str());
}

TEST(ImageIOTest, DecodesJpegBytes) {
    // A JPEG made in memory by SDL_image, so the test needs no picture file.
    const Image source(16, 8, {200, 40, 40, 255});
    // The surface borrows the pixels of source, which must outlive it. The pitch of 64 is 16
    // pixels of 4 bytes.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(source.Bytes()), 16, 8, 32, 64, SDL_PIXELFORMAT_RGBA32);
    std::vector<uint8_t> jpeg(64 * 1024);
    // This stream writes into the vector's fixed memory, so the vector must not be resized until
    // writing is done.
    SDL_RWops* rw = SDL_RWFromMem(jpeg.data(), static_cast<int>(jpeg.size()));
    ASSERT_EQ(IMG_SaveJPG_RW(surface, rw, 0, 90), 0);
    // The stream position is the number of bytes written. It has to be read before the close, and
    // it cuts off the unused rest.
    jpeg.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);

    const Image decoded = ImageIO::Decode(jpeg, "red.jpg");
    ASSERT_EQ(decoded.Width(), 16);
    ASSERT_EQ(decoded.Height(), 8);
    const Color32 c = decoded.At(5, 5);
    // JPEG is lossy, so colours may be off by a few steps. It has no alpha, so decoding must fill
    // in 255.
    EXPECT_NEAR(c.r, 200, 6);
    EXPECT_NEAR(c.g, 40, 6);
    EXPECT_EQ(c.a, 255);
}

TEST(ImageIOTest, BadInputLogsAndAnswersEmpty) {
    platform::LogCapture log;
    const std::vector<uint8_t> junk = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_TRUE(ImageIO::Decode(junk, "junk.png").Empty());
    EXPECT_TRUE(log.Contains("Image decode failed: junk.png"));
    EXPECT_TRUE(ImageIO::Load(::testing::TempDir() + "no-such-file.png").Empty());
    EXPECT_TRUE(log.Contains("Image file missing"));
    EXPECT_FALSE(ImageIO::WritePng(Image(2, 2), ::testing::TempDir() + "no-such-dir/x.png"));
    // An image without pixels encodes to no bytes at all.
    EXPECT_TRUE(ImageIO::EncodePng(Image()).empty());
}

TEST(ImageIOTest, ResizeAveragesBoxesAndIgnoresTransparentColour) {
    // Left half opaque red, right half transparent green: shrinking must not turn the edge green
    // or dark, only more transparent.
    Image image(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) image.At(x, y) = x < 2 ? Color32{255, 0, 0, 255} : Color32{0, 255, 0, 0};
    // Each result pixel covers a 2 x 2 box: the left one only red, the right one only transparent.
    const Image half = ImageIO::Resize(image, 2, 1);
    EXPECT_EQ(half.At(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(half.At(1, 0).a, 0);
    // All 8 pixels fall into one box. Alpha is 4 * 255 / 8 = 127.5, rounded to 128, and colour is
    // weighted by alpha, so the hidden green adds nothing.
    const Image one = ImageIO::Resize(image, 1, 1);
    EXPECT_EQ(one.At(0, 0), (Color32{255, 0, 0, 128}));

    const Image grown = ImageIO::Resize(Gradient(8, 8), 32, 16);
    EXPECT_EQ(grown.Width(), 32);
    EXPECT_EQ(grown.Height(), 16);
    EXPECT_LT(grown.At(0, 0).r, grown.At(31, 0).r); // bilinear keeps the gradient's direction
    EXPECT_TRUE(ImageIO::Resize(image, 0, 5).Empty());
}
