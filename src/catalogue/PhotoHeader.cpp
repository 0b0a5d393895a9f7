#include "catalogue/PhotoHeader.h"

#include <algorithm>
#include <cstring>

namespace pellamo {
namespace {

using Bytes = std::span<const uint8_t>;

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kTypeShort = 3;

uint32_t BigEndian32(Bytes b, std::size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

uint16_t BigEndian16(Bytes b, std::size_t at) {
    return static_cast<uint16_t>((b[at] << 8) | b[at + 1]);
}

// TIFF numbers come in the byte order named by the block's first two bytes.
struct TiffReader {
    Bytes tiff;
    bool little = false;
    bool Has(std::size_t at, std::size_t n) const { return at <= tiff.size() && n <= tiff.size() - at; }
    uint16_t U16(std::size_t at) const {
        return little ? static_cast<uint16_t>(tiff[at] | (tiff[at + 1] << 8)) : BigEndian16(tiff, at);
    }
    uint32_t U32(std::size_t at) const {
        if (!little) return BigEndian32(tiff, at);
        return uint32_t{tiff[at]} | (uint32_t{tiff[at + 1]} << 8) | (uint32_t{tiff[at + 2]} << 16) |
               (uint32_t{tiff[at + 3]} << 24);
    }
};

// SOF markers carry the frame size; C4 (DHT), C8 (JPG) and CC (DAC) share the range but do not.
bool IsStartOfFrame(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The image data runs from the start of scan to the end marker; 0xFF inside it is always
// followed by 0x00 or a restart marker, so the first FF D9 after it ends the picture.
bool HasEndMarkerAfter(Bytes b, std::size_t from) {
    for (std::size_t i = from; i + 1 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == 0xD9) return true;
    return false;
}

void ReadJpeg(Bytes b, PhotoHeader& out) {
    out.format = PhotoHeader::Format::Jpeg;
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return; // lost in the structure: treat as damaged
        const uint8_t marker = b[at + 1];
        if (marker == 0xFF) { // fill bytes before a marker
            ++at;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        if (marker == 0xD9) return; // ended before any image data
        const std::size_t length = BigEndian16(b, at + 2);
        if (length < 2 || length > b.size() - at - 2) return;
        const Bytes payload = b.subspan(at + 4, length - 2);
        if (marker == 0xE1 && out.orientation == 1) out.orientation = PhotoHeader::ReadExifOrientation(payload);
        if (IsStartOfFrame(marker) && payload.size() >= 5) {
            out.height = BigEndian16(payload, 1);
            out.width = BigEndian16(payload, 3);
        }
        at += 2 + length;
        if (marker == 0xDA) { // start of scan: the image data follows
            out.complete = out.width > 0 && out.height > 0 && HasEndMarkerAfter(b, at);
            return;
        }
    }
}

void ReadPng(Bytes b, PhotoHeader& out) {
    out.format = PhotoHeader::Format::Png;
    std::size_t at = sizeof(kPngSignature);
    bool first = true;
    while (at + 12 <= b.size()) {
        const uint32_t length = BigEndian32(b, at);
        if (length > b.size() - at - 12) return; // the chunk runs past the end
        const char* type = reinterpret_cast<const char*>(b.data() + at + 4);
        if (first) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length < 8) return;
            const uint32_t w = BigEndian32(b, at + 8), h = BigEndian32(b, at + 12);
            // Larger than any limit the game uses; kept in int range.
            out.width = static_cast<int>(std::min<uint32_t>(w, 1u << 30));
            out.height = static_cast<int>(std::min<uint32_t>(h, 1u << 30));
            first = false;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            out.complete = out.width > 0 && out.height > 0;
            return;
        }
        at += 12 + length;
    }
}

} // namespace

int PhotoHeader::ReadExifOrientation(Bytes app1) {
    static constexpr uint8_t kExif[] = {'E', 'x', 'i', 'f', 0, 0};
    if (app1.size() < sizeof(kExif) + 8 || std::memcmp(app1.data(), kExif, sizeof(kExif)) != 0) return 1;
    TiffReader r{app1.subspan(sizeof(kExif))};
    if (r.tiff[0] == 'I' && r.tiff[1] == 'I') r.little = true;
    else if (!(r.tiff[0] == 'M' && r.tiff[1] == 'M')) return 1;
    if (r.U16(2) != 42) return 1;
    const std::size_t ifd = r.U32(4);
    if (!r.Has(ifd, 2)) return 1;
    const std::size_t count = r.U16(ifd);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = ifd + 2 + i * 12;
        if (!r.Has(entry, 12)) return 1;
        if (r.U16(entry) != kOrientationTag) continue;
        if (r.U16(entry + 2) != kTypeShort || r.U32(entry + 4) != 1) return 1;
        const int value = r.U16(entry + 8); // a single SHORT sits at the start of the value field
        return value >= 1 && value <= 8 ? value : 1;
    }
    return 1;
}

PhotoHeader PhotoHeader::Read(Bytes bytes) {
    PhotoHeader header;
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) ReadJpeg(bytes, header);
    else if (bytes.size() >= sizeof(kPngSignature) &&
             std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin()))
        ReadPng(bytes, header);
    return header;
}

} // namespace pellamo
