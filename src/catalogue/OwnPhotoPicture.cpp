#include "catalogue/OwnPhotoPicture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "catalogue/PhotoHeader.h"
#include "platform/render/ImageIO.h"
#include "platform/render/PhotoDecoder.h"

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

// The decoder's word on the pixels, after the header's.
OwnPhotoRefusal Judge(const platform::DecodedSquare& decoded, const PhotoHeader& header) {
    using Outcome = platform::DecodedSquare::Outcome;
    switch (decoded.outcome) {
    case Outcome::Decoded: break;
    case Outcome::Damaged: return OwnPhotoRefusal::Truncated;
    case Outcome::TooLarge: return OwnPhotoRefusal::TooLarge;
    case Outcome::TooDemanding: return OwnPhotoRefusal::Failed;
    }
    // A size the header and the decoder disagree on means a file that is not what it says.
    if (decoded.width != header.width || decoded.height != header.height) return OwnPhotoRefusal::Truncated;
    return OwnPhotoRefusal::None;
}

// Closes the descriptor it was given when it goes.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// All `size` bytes from `fd`; false when the file gives fewer (it shrank) or a read fails.
bool ReadFully(int fd, std::vector<uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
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
    // Shrunk while decoding, so even a photo of the largest size costs a few tens of MB.
    platform::DecodedSquare decoded =
        platform::PhotoDecoder::CentredSquare(bytes, {kPictureSize, kMaxSide, kDecoderBytes});
    if (const OwnPhotoRefusal why = Judge(decoded, header); why != OwnPhotoRefusal::None) {
        OwnPhotoPicture refused = Refused(why);
        refused.reason = std::move(decoded.reason);
        return refused;
    }
    // Cropped and shrunk before turning: the turn then touches only the final square.
    platform::Image scaled = decoded.square.Width() == kPictureSize
                                 ? std::move(decoded.square)
                                 : platform::ImageIO::Resize(decoded.square, kPictureSize, kPictureSize);
    decoded.square = platform::Image{};
    OwnPhotoPicture result;
    result.picture = header.orientation == 1 ? std::move(scaled) : Upright(scaled, header.orientation);
    return result;
}

OwnPhotoPicture OwnPhotoPicture::FromFile(const std::string& path) {
    // Opened first, then judged by what was opened: a name checked and then swapped for a pipe
    // would otherwise hold the read (and the worker) for good. Non-blocking, so even opening a
    // pipe returns at once.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    struct stat info {};
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) return Refused(OwnPhotoRefusal::Missing);
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size > kMaxFileBytes) return Refused(OwnPhotoRefusal::FileTooBig);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    if (!ReadFully(file.fd, bytes)) return Refused(OwnPhotoRefusal::Missing);
    return FromBytes(bytes);
}

const char* OwnPhotoPicture::RefusalName(OwnPhotoRefusal refusal) {
    switch (refusal) {
    case OwnPhotoRefusal::None: return "accepted";
    case OwnPhotoRefusal::Missing: return "file missing or unreadable";
    case OwnPhotoRefusal::FileTooBig: return "file larger than 50 MB";
    case OwnPhotoRefusal::NotAPicture: return "not a JPEG or PNG picture";
    case OwnPhotoRefusal::Truncated: return "picture damaged or cut short";
    case OwnPhotoRefusal::TooLarge: return "picture larger than 8000 x 8000 pixels";
    case OwnPhotoRefusal::TooSmall: return "picture smaller than 256 x 256 pixels";
    case OwnPhotoRefusal::Failed: return "picture could not be prepared";
    }
    return "unknown";
}

} // namespace pellamo
