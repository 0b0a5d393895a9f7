// A player's photo becoming a catalogue picture: what its header says, the turn of each EXIF
// orientation, the centred square, four-ink colours, the memory a huge photo takes, and every
// refusal.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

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

// Mean difference of two same-sized pictures over the colour channels, in 0..255.
double MeanDifference(const platform::Image& a, const platform::Image& b) {
    double sum = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const platform::Color32 p = a.At(x, y), q = b.At(x, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    return sum / (3.0 * a.Width() * a.Height());
}

// Smooth colours across the picture: red grows to the right, green downwards.
platform::Image GradientPicture(int w, int h) {
    platform::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.At(x, y) = {uint8_t(x * 255 / w), uint8_t(y * 255 / h), uint8_t(255 - x * 255 / w), 255};
    return image;
}

// An 8000-pixel photo made row by row, `progressive` or not.
std::vector<uint8_t> HugeJpeg(bool progressive) {
    return LibjpegBytes(
        OwnPhotoPicture::kMaxSide, OwnPhotoPicture::kMaxSide,
        [](int x, int y, JSAMPLE* out) {
            out[0] = JSAMPLE(x / 32), out[1] = JSAMPLE(y / 32), out[2] = JSAMPLE(((x / 500 + y / 500) % 2) * 200);
        },
        progressive);
}

// `png` with its first image data chunk cut to half (its checksum made right again) and an end
// chunk after it, as if nothing were missing.
std::vector<uint8_t> CutThenEndedPng(const std::vector<uint8_t>& png) {
    auto u32 = [&](std::size_t at) {
        return uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 | png[at + 3];
    };
    std::vector<uint8_t> out(png.begin(), png.begin() + 8);
    auto put = [&](const char* type, const uint8_t* data, uint32_t n) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(n >> shift));
        const std::size_t start = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), data, data + n);
        const uint32_t crc = static_cast<uint32_t>(::crc32(0, out.data() + start, static_cast<uInt>(n + 4)));
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(crc >> shift));
    };
    for (std::size_t at = 8; at + 12 <= png.size(); at += 12 + u32(at)) {
        const std::string type(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
        if (type == "IDAT") {
            put("IDAT", &png[at + 8], u32(at) / 2);
            break;
        }
        out.insert(out.end(), png.begin() + static_cast<long>(at), png.begin() + static_cast<long>(at + 12 + u32(at)));
    }
    put("IEND", nullptr, 0);
    return out;
}

// `jpeg` with the size its frame header declares changed to w × h (the data stays as it was).
std::vector<uint8_t> DeclaringSize(std::vector<uint8_t> jpeg, int w, int h) {
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = uint8_t(h >> 8), jpeg[i + 6] = uint8_t(h), jpeg[i + 7] = uint8_t(w >> 8),
                     jpeg[i + 8] = uint8_t(w);
            break;
        }
    return jpeg;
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

// Four-ink JPEGs (print shops', Photoshop's, ImageMagick's) show the colours they were made of,
// whichever of the three ways the file keeps its inks.
TEST(OwnPhotoPictureTest, CmykJpegsImportInTheirTrueColours) {
    const platform::Image picture = GradientPicture(600, 400);
    const OwnPhotoPicture rgb = OwnPhotoPicture::FromBytes(JpegBytes(picture));
    ASSERT_EQ(rgb.refusal, OwnPhotoRefusal::None);
    for (const CmykForm form : {CmykForm::AdobeInverted, CmykForm::AdobeYcck, CmykForm::Plain}) {
        SCOPED_TRACE(static_cast<int>(form));
        const OwnPhotoPicture cmyk = OwnPhotoPicture::FromBytes(CmykJpegBytes(picture, form));
        ASSERT_EQ(cmyk.refusal, OwnPhotoRefusal::None) << cmyk.reason;
        EXPECT_LT(MeanDifference(cmyk.picture, rgb.picture), 3.0);
    }
}

// A PNG is decoded row by row into its shrunk square; an interlaced one, whose rows come in seven
// passes, ends the same.
TEST(OwnPhotoPictureTest, LargePngsAreShrunkWhileDecodedInterlacedOrNot) {
    const platform::Image picture = GradientPicture(2100, 2100); // shrunk by 2, then to 1024
    const platform::Image expected = platform::ImageIO::Resize(picture, 1024, 1024);
    const OwnPhotoPicture plain = OwnPhotoPicture::FromBytes(LibpngBytes(picture, false));
    const OwnPhotoPicture interlaced = OwnPhotoPicture::FromBytes(LibpngBytes(picture, true));
    ASSERT_EQ(plain.refusal, OwnPhotoRefusal::None) << plain.reason;
    ASSERT_EQ(interlaced.refusal, OwnPhotoRefusal::None) << interlaced.reason;
    EXPECT_LT(MeanDifference(plain.picture, expected), 1.5);
    EXPECT_EQ(MeanDifference(interlaced.picture, plain.picture), 0.0);
}

// Caps this process's address space at what it has plus `spareMiB`, prepares `photo` and exits
// 0 when it became a picture (a death test's child).
[[noreturn]] void PrepareWithSpareAddressSpace(const std::vector<uint8_t>& photo, long long spareMiB) {
    std::ifstream status("/proc/self/status");
    long long vmKib = 0;
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) vmKib = std::atoll(line.c_str() + 7);
    const auto cap = static_cast<rlim_t>(vmKib + spareMiB * 1024) * 1024;
    const rlimit limit{cap, cap};
    setrlimit(RLIMIT_AS, &limit);
    const OwnPhotoPicture prepared = OwnPhotoPicture::FromBytes(photo);
    std::_Exit(
        prepared.refusal == OwnPhotoRefusal::None && prepared.picture.Width() == OwnPhotoPicture::kPictureSize ? 0 : 1);
}

// The largest photo accepted is decoded shrunk: with only 96 MiB of address space to spare (a
// whole decoded 8000 × 8000 picture is 244 MiB) it still becomes a puzzle.
TEST(OwnPhotoPictureTest, AnEightThousandPixelPhotoIsPreparedWithinTensOfMegabytes) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves its shadow memory as address space";
#endif
    const std::vector<uint8_t> jpeg = HugeJpeg(false);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(PrepareWithSpareAddressSpace(jpeg, 96), ::testing::ExitedWithCode(0), "");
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
    const std::vector<Case> cases = {
        {"notes.jpg", {'j', 'u', 's', 't', ' ', 't', 'e', 'x', 't'}, OwnPhotoRefusal::NotAPicture},
        {"empty.png", {}, OwnPhotoRefusal::NotAPicture},
        {"cut.jpg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2), OwnPhotoRefusal::Truncated},
        {"cut.png",
         [] {
             auto png = PngBytes(HalvesPicture(400, 300, kRed, kBlue));
             png.resize(png.size() * 2 / 3);
             return png;
         }(),
         OwnPhotoRefusal::Truncated},
        // The header says 8000 × 8000, the data is a few KB: grey rows, were it not refused.
        {"declares-more.jpg", DeclaringSize(jpeg, 8000, 8000), OwnPhotoRefusal::Truncated},
        {"cut-then-ended.jpg",
         [&] {
             auto cut = std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() * 3 / 5);
             cut.insert(cut.end(), {0xFF, 0xD9}); // an end marker, as if nothing were missing
             return cut;
         }(),
         OwnPhotoRefusal::Truncated},
        {"cut-then-ended.png", CutThenEndedPng(PngBytes(GradientPicture(400, 300))), OwnPhotoRefusal::Truncated},
        // Its coefficients alone would take 180 MiB.
        {"progressive-huge.jpg", HugeJpeg(true), OwnPhotoRefusal::Failed},
        {"huge.png", PngHeaderOnly(9000, 9000), OwnPhotoRefusal::TooLarge},
        {"tall.png", PngHeaderOnly(300, 8001), OwnPhotoRefusal::TooLarge},
        {"tiny.jpg", JpegBytes(HalvesPicture(255, 400, kRed, kBlue)), OwnPhotoRefusal::TooSmall},
        {"icon.png", PngBytes(HalvesPicture(200, 200, kRed, kBlue)), OwnPhotoRefusal::TooSmall},
        {"fine.jpg", jpeg, OwnPhotoRefusal::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OwnPhotoPicture photo = OwnPhotoPicture::FromFile(WriteBytes(folder / c.name, c.bytes));
        EXPECT_EQ(photo.refusal, c.refusal) << OwnPhotoPicture::RefusalName(photo.refusal) << ": " << photo.reason;
        EXPECT_EQ(photo.picture.Empty(), c.refusal != OwnPhotoRefusal::None);
    }
    EXPECT_EQ(OwnPhotoPicture::FromFile((folder / "nothing-here.jpg").string()).refusal, OwnPhotoRefusal::Missing);
    EXPECT_EQ(OwnPhotoPicture::FromFile(folder.string()).refusal, OwnPhotoRefusal::Missing); // a folder
    ASSERT_EQ(::mkfifo((folder / "pipe.jpg").c_str(), 0600), 0);
    EXPECT_EQ(OwnPhotoPicture::FromFile((folder / "pipe.jpg").string()).refusal, OwnPhotoRefusal::Missing);
}

// A dropped name that turns into a pipe between a look at it and the open must not block the
// reader: here the name flips between a photo and a pipe as fast as it can while it is read.
TEST_F(OwnPhotoRefusalTest, ANameSwappedForAPipeNeverBlocksTheRead) {
    const auto photo = WriteBytes(folder / "photo.jpg", JpegBytes(HalvesPicture(300, 260, kRed, kBlue)));
    const auto pipe = folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto name = folder / "dropped.jpg";
    std::atomic<bool> stop{false};
    std::thread flipper([&] {
        for (int i = 0; !stop; ++i) {
            const auto link = folder / ("link" + std::to_string(i % 2));
            std::filesystem::remove(link);
            std::filesystem::create_symlink(i % 2 ? pipe : std::filesystem::path(photo), link);
            std::filesystem::rename(link, name);
        }
    });
    while (!std::filesystem::exists(name)) std::this_thread::yield();
    auto reads = std::async(std::launch::async, [&] {
        int accepted = 0;
        for (int i = 0; i < 100; ++i) {
            const OwnPhotoRefusal refusal = OwnPhotoPicture::FromFile(name.string()).refusal;
            EXPECT_TRUE(refusal == OwnPhotoRefusal::None || refusal == OwnPhotoRefusal::Missing);
            accepted += refusal == OwnPhotoRefusal::None;
        }
        return accepted;
    });
    const bool finished = reads.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    stop = true;
    flipper.join();
    // A read caught on the pipe is let go (a writer comes and leaves) so the test can end.
    for (int tries = 0; !finished && reads.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready;
         ++tries) {
        const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
    }
    EXPECT_TRUE(finished) << "a read blocked on the pipe";
    reads.get(); // how many caught the photo depends on the machine's load
    // Once the name holds still on the photo, it reads as one.
    std::filesystem::remove(name);
    std::filesystem::create_symlink(photo, name);
    EXPECT_EQ(OwnPhotoPicture::FromFile(name.string()).refusal, OwnPhotoRefusal::None);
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
