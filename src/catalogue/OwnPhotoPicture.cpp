/*
 * Turns photo bytes into an opaque kPictureSize square, or into a result that carries only the
 * reason for refusal. FromFile screens and reads the file, then hands over to FromBytes, which
 * checks the header, decodes, crops, shrinks and turns, in that order. Each check returns early,
 * so the costly decode runs only for a photo whose header has passed. No state is kept between
 * calls.
 */
#include "catalogue/OwnPhotoPicture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

#include "catalogue/PhotoHeader.h"
#include "platform/render/ImageIO.h"

namespace pellamo {
namespace {

OwnPhotoPicture Refused(OwnPhotoRefusal why) {
    OwnPhotoPicture result;
    result.refusal = why;
    return result;
}

// The header's word on the photo, before the pixels are decoded.
OwnPhotoRefusal CheckHeader(const PhotoHeader& header) {
    // Must come first: unknown bytes leave the sizes at 0 and would otherwise be reported as
    // Truncated.
    if (header.format == PhotoHeader::Format::Unknown) return OwnPhotoRefusal::NotAPicture;
    if (header.width <= 0 || header.height <= 0 || !header.complete) return OwnPhotoRefusal::Truncated;
    // One long side is enough to refuse, and this wins over TooSmall: 9000 x 100 gives TooLarge.
    if (header.width > OwnPhotoPicture::kMaxSide || header.height > OwnPhotoPicture::kMaxSide)
        return OwnPhotoRefusal::TooLarge;
    if (header.width < OwnPhotoPicture::kMinSide || header.height < OwnPhotoPicture::kMinSide)
        return OwnPhotoRefusal::TooSmall;
    return OwnPhotoRefusal::None;
}

// Where the upright picture's pixel (x, y) comes from in the stored sw x sh pixels.
void SourceOf(int orientation, int sw, int sh, int x, int y, int& sx, int& sy) {
    switch (orientation) {
    case 2: sx = sw - 1 - x, sy = y; return;
    case 3: sx = sw - 1 - x, sy = sh - 1 - y; return;
    case 4: sx = x, sy = sh - 1 - y; return;
    case 5: sx = y, sy = x; return;
    // A stored 4 x 3 picture becomes 3 x 4 here: upright (0, 0) reads stored (0, 2), the bottom
    // left corner, and upright (2, 0) reads stored (0, 0).
    case 6: sx = y, sy = sh - 1 - x; return;
    case 7: sx = sw - 1 - y, sy = sh - 1 - x; return;
    case 8: sx = sw - 1 - y, sy = x; return;
    default: sx = x, sy = y; return;
    }
}

// The centred square of `image`, shrunk by the largest power of two that keeps it at least
// `target` wide, by averaging k × k blocks straight from the decoded picture: the exact, cheap
// part of the shrink (and no copy for the crop), before the box filter's last fractional step.
platform::Image ReducedSquare(const platform::Image& image, int target) {
    const int side = std::min(image.Width(), image.Height());
    // k doubles while the next halving still leaves `target` pixels: side 3000 with target 1024
    // stops at k = 2, since 3000 / 4 = 750 is too small.
    int k = 1;
    while (side / (k * 2) >= target) k *= 2;
    if (k == 1) return OwnPhotoPicture::CentredSquare(image);
    // Pixels that do not fill a block are dropped: side 3001 with k = 2 gives n = 1500, and the
    // square's last row and column go unread.
    const int n = side / k, left = (image.Width() - side) / 2, top = (image.Height() - side) / 2;
    const uint32_t area = static_cast<uint32_t>(k * k);
    platform::Image out(n, n);
    std::vector<uint32_t> sums(static_cast<std::size_t>(n) * 3);
    for (int oy = 0; oy < n; ++oy) {
        std::fill(sums.begin(), sums.end(), 0u);
        for (int dy = 0; dy < k; ++dy) {
            const platform::Color32* row = &image.At(left, top + oy * k + dy);
            for (int ox = 0; ox < n; ++ox)
                for (int dx = 0; dx < k; ++dx) {
                    const platform::Color32 c = row[ox * k + dx];
                    const auto at = static_cast<std::size_t>(ox) * 3;
                    sums[at] += c.r, sums[at + 1] += c.g, sums[at + 2] += c.b;
                }
        }
        for (int ox = 0; ox < n; ++ox) {
            // Adding half the area rounds to the nearest value: a sum of 10 over 4 pixels gives
            // (10 + 2) / 4 = 3, not 2.
            auto avg = [&](int ch) { return static_cast<uint8_t>((sums[ox * 3 + ch] + area / 2) / area); };
            out.At(ox, oy) = {avg(0), avg(1), avg(2), 255};
        }
    }
    return out;
}

} // namespace

platform::Image OwnPhotoPicture::CentredSquare(const platform::Image& image) {
    const int side = std::min(image.Width(), image.Height());
    platform::Image square(side, side);
    // An odd surplus leaves its extra pixel on the right or at the bottom: 5 x 4 gives left = 0.
    const int left = (image.Width() - side) / 2, top = (image.Height() - side) / 2;
    for (int y = 0; y < side; ++y)
        std::memcpy(&square.At(0, y), &image.At(left, top + y), static_cast<std::size_t>(side) * 4);
    return square;
}

platform::Image OwnPhotoPicture::Upright(const platform::Image& image, int orientation) {
    if (orientation < 2 || orientation > 8) return image.Clone();
    const bool turned = orientation >= 5; // the upright width is the stored height
    const int sw = image.Width(), sh = image.Height();
    platform::Image out(turned ? sh : sw, turned ? sw : sh);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) {
            int sx = 0, sy = 0;
            SourceOf(orientation, sw, sh, x, y, sx, sy);
            out.At(x, y) = image.At(sx, sy);
        }
    return out;
}

OwnPhotoPicture OwnPhotoPicture::FromBytes(std::span<const uint8_t> bytes) {
    const PhotoHeader header = PhotoHeader::Read(bytes);
    if (const OwnPhotoRefusal why = CheckHeader(header); why != OwnPhotoRefusal::None) return Refused(why);
    platform::Image decoded = platform::ImageIO::Decode(bytes, "own photo");
    if (decoded.Empty()) return Refused(OwnPhotoRefusal::Truncated);
    // The limits were checked against the header's size, so a picture decoded to another size has
    // not passed them.
    if (decoded.Width() != header.width || decoded.Height() != header.height)
        return Refused(OwnPhotoRefusal::Truncated);
    // Crop and scale before turning: the turn then touches only the final square.
    platform::Image square = ReducedSquare(decoded, kPictureSize);
    // The square owns its pixels, so the full picture can go before the resize; 8000 x 8000 pixels
    // of 4 bytes are 256 million bytes.
    decoded = platform::Image{};
    // A side of 2048 is already reduced to 1024 and skips the resize; a side below 1024 is
    // enlarged here.
    platform::Image scaled = square.Width() == kPictureSize
                                 ? std::move(square)
                                 : platform::ImageIO::Resize(square, kPictureSize, kPictureSize);
    OwnPhotoPicture result;
    result.picture = header.orientation == 1 ? std::move(scaled) : Upright(scaled, header.orientation);
    // A photo is opaque; a PNG's transparent corners would show the table through the pieces.
    for (int y = 0; y < kPictureSize; ++y)
        for (int x = 0; x < kPictureSize; ++x) result.picture.At(x, y).a = 255;
    return result;
}

OwnPhotoPicture OwnPhotoPicture::FromFile(const std::string& path) {
    std::error_code ec;
    // With an error code the call reports failure without throwing; a folder is refused as Missing
    // too.
    if (!std::filesystem::is_regular_file(path, ec)) return Refused(OwnPhotoRefusal::Missing);
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return Refused(OwnPhotoRefusal::Missing);
    if (size > kMaxFileBytes) return Refused(OwnPhotoRefusal::FileTooBig);
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    // A file that became shorter after its size was taken fails this read. An empty one passes it
    // and is refused by FromBytes as NotAPicture.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return Refused(OwnPhotoRefusal::Missing);
    return FromBytes(bytes);
}

// The texts spell out the limits, so they must be changed together with kMaxFileBytes, kMaxSide
// and kMinSide.
const char* OwnPhotoPicture::RefusalName(OwnPhotoRefusal refusal) {
    switch (refusal) {
    case OwnPhotoRefusal::None: return "accepted";
    case OwnPhotoRefusal::Missing: return "file missing or unreadable";
    case OwnPhotoRefusal::FileTooBig: return "file larger than 50 MB";
    case OwnPhotoRefusal::NotAPicture: return "not a JPEG or PNG picture";
    case OwnPhotoRefusal::Truncated: return "picture damaged or cut short";
    case OwnPhotoRefusal::TooLarge: return "picture larger than 8000 x 8000 pixels";
    case OwnPhotoRefusal::TooSmall: return "picture smaller than 256 x 256 pixels";
    }
    return "unknown";
}

} // namespace pellamo
