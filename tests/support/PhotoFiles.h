#pragma once
// PhotoFiles: photo files made in memory for the own-photo tests — JPEGs with an EXIF
// orientation, PNGs, and headers that only claim a size — so no picture needs to be committed.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/ImageIO.h"

namespace pellamo::testing {

/// An opaque w × h picture: the top half `top`, the bottom half `bottom`.
inline platform::Image HalvesPicture(int w, int h, platform::Color32 top, platform::Color32 bottom) {
    platform::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.At(x, y) = y < h / 2 ? top : bottom;
    return image;
}

/// The APP1 segment (marker included) of an EXIF block holding only `orientation`.
inline std::vector<uint8_t> ExifSegment(int orientation, bool littleEndian = false) {
    auto u16 = [&](std::vector<uint8_t>& b, unsigned v) {
        if (littleEndian) b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)});
        else b.insert(b.end(), {uint8_t(v >> 8), uint8_t(v)});
    };
    auto u32 = [&](std::vector<uint8_t>& b, uint32_t v) {
        if (littleEndian) u16(b, v & 0xFFFF), u16(b, v >> 16);
        else u16(b, v >> 16), u16(b, v & 0xFFFF);
    };
    std::vector<uint8_t> tiff;
    tiff.insert(tiff.end(),
                littleEndian ? std::initializer_list<uint8_t>{'I', 'I'} : std::initializer_list<uint8_t>{'M', 'M'});
    u16(tiff, 42);
    u32(tiff, 8);
    u16(tiff, 1);      // one entry
    u16(tiff, 0x0112); // orientation
    u16(tiff, 3);      // SHORT
    u32(tiff, 1);
    u16(tiff, static_cast<unsigned>(orientation));
    u16(tiff, 0);
    u32(tiff, 0); // no next IFD
    std::vector<uint8_t> segment{0xFF, 0xE1};
    const std::size_t length = 2 + 6 + tiff.size();
    segment.insert(segment.end(), {uint8_t(length >> 8), uint8_t(length)});
    segment.insert(segment.end(), {'E', 'x', 'i', 'f', 0, 0});
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    return segment;
}

/// `image` as JPEG bytes (quality 90), with an EXIF orientation segment when `orientation` > 0.
inline std::vector<uint8_t> JpegBytes(const platform::Image& image, int orientation = 0) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.Bytes()), image.Width(), image.Height(), 32,
                                           image.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    std::vector<uint8_t> buffer(image.ByteSize() + 65536);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    const bool saved = surface && rw && IMG_SaveJPG_RW(surface, rw, 0, 90) == 0;
    const Sint64 size = rw ? SDL_RWtell(rw) : 0;
    if (rw) SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    if (!saved || size <= 0) return {};
    buffer.resize(static_cast<std::size_t>(size));
    if (orientation > 0) {
        const auto exif = ExifSegment(orientation);
        buffer.insert(buffer.begin() + 2, exif.begin(), exif.end()); // right after the start marker
    }
    return buffer;
}

/// `image` as PNG bytes.
inline std::vector<uint8_t> PngBytes(const platform::Image& image) {
    return platform::ImageIO::EncodePng(image);
}

/// A PNG that is only a header claiming w × h, and its end: never decodable, but complete.
inline std::vector<uint8_t> PngHeaderOnly(uint32_t w, uint32_t h) {
    std::vector<uint8_t> b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto u32 = [&](uint32_t v) {
        b.insert(b.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
    };
    u32(13);
    b.insert(b.end(), {'I', 'H', 'D', 'R'});
    u32(w);
    u32(h);
    b.insert(b.end(), {8, 6, 0, 0, 0});
    u32(0); // CRC (not checked by the header reader)
    u32(0);
    b.insert(b.end(), {'I', 'E', 'N', 'D'});
    u32(0);
    return b;
}

/// Writes `bytes` to `path` and answers the path.
inline std::string WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

} // namespace pellamo::testing
