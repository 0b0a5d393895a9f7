#pragma once
// ImageIO: pictures in and out of files. Decodes JPEG and PNG bytes (SDL_image) into Image,
// encodes and writes PNG (screenshots, shared pictures) and JPEG (photos), and resizes images
// for thumbnails.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Image.h"

namespace platform {

class ImageIO {
public:
    /// Decodes JPEG or PNG `bytes` into straight-alpha RGBA. On failure logs
    /// "Image decode failed: <name>: <reason>" and answers an empty image.
    static Image Decode(std::span<const uint8_t> bytes, std::string_view name);
    /// Reads and decodes the file at `path`; an unreadable file logs and answers an empty image.
    static Image Load(const std::string& path);
    /// Encodes `image` as PNG bytes; empty on failure (logged).
    static std::vector<uint8_t> EncodePng(const Image& image);
    /// Writes `image` as a PNG file through a temporary file and a rename, so a failed write
    /// never leaves a half file. Returns false (and logs) on failure.
    static bool WritePng(const Image& image, const std::string& path);
    /// Encodes `image` as JPEG bytes of `quality` (1..100), dropping alpha; empty on failure
    /// (logged). Many times faster than PNG for photographs, at a fraction of the size.
    static std::vector<uint8_t> EncodeJpeg(const Image& image, int quality);
    /// Writes `image` as a JPEG file atomically, as WritePng does; false (logged) on failure.
    static bool WriteJpeg(const Image& image, const std::string& path, int quality);
    /// A copy of `image` scaled to width × height: box-filtered when shrinking, bilinear when
    /// growing; colour is weighted by alpha so transparent pixels do not darken edges.
    static Image Resize(const Image& image, int width, int height);
};

} // namespace platform
