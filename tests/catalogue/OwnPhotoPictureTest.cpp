// A player's photo becoming a catalogue picture: what its header says, the turn of each EXIF
// orientation, the centred square, and every refusal.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "catalogue/OwnPhotoPicture.h"
#include "catalogue/PhotoHeader.h"
#include "support/PhotoFiles.h"

namespace pellamo::testing {
namespace {

constexpr platform::Color32 kRed{220, 30, 30, 255};
constexpr platform::Color32 kBlue{30, 30, 220, 255};

// Compares with a tolerance, since JPEG compression and scaling shift colours slightly. Red and
// blue differ by 190 in two channels, so a limit of 40 cannot confuse them. Alpha is ignored.
bool Near(platform::Color32 a, platform::Color32 b) {
    return std::abs(a.r - b.r) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.b - b.b) < 40;
}

TEST(PhotoHeaderTest, ReadsSizeOrientationAndCompletenessOfJpegAndPng) {
    const platform::Image wide = HalvesPicture(320, 272, kRed, kBlue);
    // Width and height stay 320 by 272 even for orientations 6 and 8, which turn the picture on
    // its side: the header reports the stored size, and the caller has to swap the sides.
    for (int orientation : {1, 3, 6, 8}) {
        const PhotoHeader jpeg = PhotoHeader::Read(JpegBytes(wide, orientation));
        EXPECT_EQ(jpeg.format, PhotoHeader::Format::Jpeg);
        EXPECT_EQ(jpeg.width, 320);
        EXPECT_EQ(jpeg.height, 272);
        EXPECT_EQ(jpeg.orientation, orientation);
        EXPECT_TRUE(jpeg.complete);
    }
    const auto bytes = JpegBytes(wide);
    // Losing the last 300 bytes leaves the start of the file intact, so completeness has to be
    // judged from the end of the data and not from a readable header.
    EXPECT_FALSE(PhotoHeader::Read(std::span(bytes).first(bytes.size() - 300)).complete);
    EXPECT_EQ(PhotoHeader::Read(bytes).orientation, 1); // no EXIF: upright

    const auto png = PngBytes(wide);
    const PhotoHeader header = PhotoHeader::Read(png);
    EXPECT_EQ(header.format, PhotoHeader::Format::Png);
    EXPECT_EQ(header.width, 320);
    EXPECT_EQ(header.height, 272);
    EXPECT_TRUE(header.complete);
    EXPECT_FALSE(PhotoHeader::Read(std::span(png).first(png.size() / 2)).complete);
    EXPECT_EQ(PhotoHeader::Read(std::vector<uint8_t>{'h', 'i'}).format, PhotoHeader::Format::Unknown);
}

TEST(PhotoHeaderTest, ExifOrientationIsReadInEitherByteOrderAndMalformedBlocksMeanUpright) {
    // Yields the EXIF block as ReadExifOrientation expects it. Dropping the two marker bytes and
    // two length bytes puts the "Exif" signature at index 0 and the TIFF header at index 6, which
    // the edits below rely on.
    auto payload = [](int orientation, bool little) {
        const auto segment = ExifSegment(orientation, little);
        return std::vector<uint8_t>(segment.begin() + 4, segment.end()); // without marker and length
    };
    EXPECT_EQ(PhotoHeader::ReadExifOrientation(payload(6, true)), 6);
    EXPECT_EQ(PhotoHeader::ReadExifOrientation(payload(8, false)), 8);
    // EXIF defines orientations 1 to 8, so 9 and 0 lie just outside at either end and fall back to
    // 1.
    EXPECT_EQ(PhotoHeader::ReadExifOrientation(payload(9, false)), 1); // out of range
    EXPECT_EQ(PhotoHeader::ReadExifOrientation(payload(0, true)), 1);
    auto cut = payload(6, false);
    cut.resize(cut.size() - 10); // the entry runs past the end
    EXPECT_EQ(PhotoHeader::ReadExifOrientation(cut), 1);
    auto badOffset = payload(6, false);
    // Bytes 4 to 7 of the TIFF header hold the IFD offset. This block is big-endian, so index 6 +
    // 7 is the lowest byte and the offset becomes at least 240.
    badOffset[6 + 7] = 0xF0; // IFD offset far outside the block
    EXPECT_EQ(PhotoHeader::ReadExifOrientation(badOffset), 1);
    auto notExif = payload(6, false);
    // Without the signature the block is not EXIF, and the valid orientation 6 further in must be
    // ignored.
    notExif[0] = 'X';
    EXPECT_EQ(PhotoHeader::ReadExifOrientation(notExif), 1);
}

// A landscape photo, red above blue, stored as the camera held it: each orientation must end
// upright as a 1024 square cropped from the middle.
TEST(OwnPhotoPictureTest, RotatedExifJpegEndsUprightAndSquare) {
    struct Case {
        int orientation;
        const char* redSide; // where the stored top half ends up
    };
    // Orientation 6 needs a clockwise quarter turn, which carries the stored top to the right; 8
    // turns the other way. 5 and 7 also mirror, and 2 and 4 are plain flips, so 2 leaves red on
    // top and 4 puts it at the bottom.
    for (const Case c : {Case{1, "top"}, Case{3, "bottom"}, Case{6, "right"}, Case{8, "left"}, Case{5, "left"},
                         Case{7, "right"}, Case{2, "top"}, Case{4, "bottom"}}) {
        SCOPED_TRACE(c.orientation);
        const OwnPhotoPicture photo =
            OwnPhotoPicture::FromBytes(JpegBytes(HalvesPicture(640, 400, kRed, kBlue), c.orientation));
        ASSERT_EQ(photo.refusal, OwnPhotoRefusal::None);
        ASSERT_EQ(photo.picture.Width(), OwnPhotoPicture::kPictureSize);
        ASSERT_EQ(photo.picture.Height(), OwnPhotoPicture::kPictureSize);
        const std::string side = c.redSide;
        // The samples sit 100 pixels or so from the edges, far from the border at 512. The pair
        // lying along the border would read a blend, so just the pair across it is compared.
        const platform::Color32 top = photo.picture.At(512, 100), bottom = photo.picture.At(512, 924);
        const platform::Color32 left = photo.picture.At(100, 512), right = photo.picture.At(924, 512);
        if (side == "top" || side == "bottom") {
            EXPECT_TRUE(Near(side == "top" ? top : bottom, kRed));
            EXPECT_TRUE(Near(side == "top" ? bottom : top, kBlue));
        } else {
            EXPECT_TRUE(Near(side == "left" ? left : right, kRed));
            EXPECT_TRUE(Near(side == "left" ? right : left, kBlue));
        }
        EXPECT_EQ(photo.picture.At(0, 0).a, 255);
    }
}

TEST(OwnPhotoPictureTest, TheCentredSquareOfAWidePictureIsKept) {
    platform::Image wide(300, 100, kBlue);
    // The crop starts at (300 - 100) / 2 = 100, so columns 100 to 199 survive. Nothing is scaled
    // or compressed here, which allows exact comparison at both corners; a crop one column off
    // would show blue.
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x) wide.At(x, y) = kRed; // the middle third
    const platform::Image square = OwnPhotoPicture::CentredSquare(wide);
    ASSERT_EQ(square.Width(), 100);
    ASSERT_EQ(square.Height(), 100);
    EXPECT_EQ(square.At(0, 0), kRed);
    EXPECT_EQ(square.At(99, 99), kRed);
}

class OwnPhotoRefusalTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("pellamo-photo-refusal-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(OwnPhotoRefusalTest, EachBadFileIsRefusedWithItsReason) {
    const auto jpeg = JpegBytes(HalvesPicture(400, 300, kRed, kBlue));
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        OwnPhotoRefusal refusal;
    };
    // Contents decide, not the extension: text named .jpg is not a picture. Either side can break
    // a size limit, as 300 by 8001 is too large and 255 by 400 too small.
    const std::vector<Case> cases = {
        {"notes.jpg", {'j', 'u', 's', 't', ' ', 't', 'e', 'x', 't'}, OwnPhotoRefusal::NotAPicture},
        {"empty.png", {}, OwnPhotoRefusal::NotAPicture},
        {"cut.jpg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2), OwnPhotoRefusal::Truncated},
        {"cut.png",
         [] {
             // Built in a lambda because the bytes must be shortened before they enter the
             // constant list; two thirds keeps the header but loses the end.
             auto png = PngBytes(HalvesPicture(400, 300, kRed, kBlue));
             png.resize(png.size() * 2 / 3);
             return png;
         }(),
         OwnPhotoRefusal::Truncated},
        {"huge.png", PngHeaderOnly(9000, 9000), OwnPhotoRefusal::TooLarge},
        {"tall.png", PngHeaderOnly(300, 8001), OwnPhotoRefusal::TooLarge},
        {"tiny.jpg", JpegBytes(HalvesPicture(255, 400, kRed, kBlue)), OwnPhotoRefusal::TooSmall},
        {"icon.png", PngBytes(HalvesPicture(200, 200, kRed, kBlue)), OwnPhotoRefusal::TooSmall},
        {"fine.jpg", jpeg, OwnPhotoRefusal::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OwnPhotoPicture photo = OwnPhotoPicture::FromFile(WriteBytes(folder / c.name, c.bytes));
        EXPECT_EQ(photo.refusal, c.refusal) << OwnPhotoPicture::RefusalName(photo.refusal);
        // The picture is empty exactly when there is a refusal, so callers can test either one.
        EXPECT_EQ(photo.picture.Empty(), c.refusal != OwnPhotoRefusal::None);
    }
    // Missing covers a path with no file as well as one that is not a file.
    EXPECT_EQ(OwnPhotoPicture::FromFile((folder / "nothing-here.jpg").string()).refusal, OwnPhotoRefusal::Missing);
    EXPECT_EQ(OwnPhotoPicture::FromFile(folder.string()).refusal, OwnPhotoRefusal::Missing); // a folder
}

// The size limit is checked before a byte is read: a sparse file of 51 MB costs nothing.
TEST_F(OwnPhotoRefusalTest, AFileOverFiftyMegabytesIsRefusedBeforeReading) {
    const auto path = folder / "big.jpg";
    WriteBytes(path, JpegBytes(HalvesPicture(400, 300, kRed, kBlue)));
    // One byte over the limit is refused and the limit itself is allowed. The second check leaves
    // the verdict open, since the padded JPEG may be judged in other ways.
    std::filesystem::resize_file(path, OwnPhotoPicture::kMaxFileBytes + 1);
    EXPECT_EQ(OwnPhotoPicture::FromFile(path.string()).refusal, OwnPhotoRefusal::FileTooBig);
    std::filesystem::resize_file(path, OwnPhotoPicture::kMaxFileBytes); // at the limit: read, then judged
    EXPECT_NE(OwnPhotoPicture::FromFile(path.string()).refusal, OwnPhotoRefusal::FileTooBig);
}

} // namespace
} // namespace pellamo::testing
