#pragma once
// PhotoFiles: photo files made in memory for the own-photo tests — JPEGs with an EXIF
// orientation, PNGs, and headers that only claim a size — so no picture needs to be committed.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio> // jpeglib.h needs FILE
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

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

/// `image` as RGBA PNG bytes written by libpng, Adam7-interlaced when asked.
inline std::vector<uint8_t> LibpngBytes(const platform::Image& image, bool interlaced) {
    std::vector<uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            out->insert(out->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width()), static_cast<png_uint_32>(image.Height()), 8,
                 PNG_COLOR_TYPE_RGBA, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.Height()));
    for (int y = 0; y < image.Height(); ++y)
        rows[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(image.Bytes()) + static_cast<std::size_t>(y) * image.Width() * 4;
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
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

/// How a four-ink JPEG stores its inks: Adobe's inverted CMYK (what Photoshop and ImageMagick
/// write), Adobe's YCCK, or plain CMYK without Adobe's marker.
enum class CmykForm { AdobeInverted, AdobeYcck, Plain };

/// A JPEG of `width` × `height` made row by row by libjpeg, so even 8000 × 8000 needs no picture
/// in memory: `pixel(x, y, out)` writes the row's samples (three for RGB, four inks for CMYK).
/// Progressive when asked; a CMYK one when `cmyk` is given.
template <typename Pixel>
std::vector<uint8_t> LibjpegBytes(int width, int height, Pixel pixel, bool progressive = false,
                                  const CmykForm* cmyk = nullptr) {
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(width);
    c.image_height = static_cast<JDIMENSION>(height);
    c.input_components = cmyk ? 4 : 3;
    c.in_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 90, TRUE);
    if (cmyk && *cmyk == CmykForm::AdobeYcck) jpeg_set_colorspace(&c, JCS_YCCK);
    if (cmyk && *cmyk == CmykForm::Plain) c.write_Adobe_marker = FALSE;
    if (progressive) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * c.input_components);
    while (c.next_scanline < c.image_height) {
        for (int x = 0; x < width; ++x)
            pixel(x, static_cast<int>(c.next_scanline), &row[static_cast<std::size_t>(x) * c.input_components]);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    std::vector<uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&c);
    std::free(out);
    return bytes;
}

/// `image` (opaque RGB) as a four-ink JPEG of the given form, the inks the plain complement of
/// the colours (no black ink), so a right decode gives the colours back.
inline std::vector<uint8_t> CmykJpegBytes(const platform::Image& image, CmykForm form) {
    const bool inverted = form != CmykForm::Plain; // Adobe's files store 255 - ink
    return LibjpegBytes(
        image.Width(), image.Height(),
        [&](int x, int y, JSAMPLE* out) {
            const platform::Color32 c = image.At(x, y);
            const uint8_t inks[4] = {uint8_t(255 - c.r), uint8_t(255 - c.g), uint8_t(255 - c.b), 0};
            for (int i = 0; i < 4; ++i) out[i] = inverted ? uint8_t(255 - inks[i]) : inks[i];
        },
        false, &form);
}

/// Writes `bytes` to `path` and answers the path.
inline std::string WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

} // namespace pellamo::testing
