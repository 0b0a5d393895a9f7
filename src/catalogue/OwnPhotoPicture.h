#pragma once
// OwnPhotoPicture: turns a player's photo file into a catalogue picture — checked from its header
// first (format, completeness, size limits), its centred square decoded and shrunk at once,
// then scaled to the catalogue's picture size and turned upright by its EXIF orientation. Pure
// work on its inputs, safe on a worker thread; the refusal says why (the decoder may log too).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/render/Image.h"

namespace pellamo {

/// Why a photo was refused; None for an accepted one. Failed: it could not be prepared (too
/// demanding to decode, or out of memory).
enum class OwnPhotoRefusal { None, Missing, FileTooBig, NotAPicture, Truncated, TooLarge, TooSmall, Failed };

class OwnPhotoPicture {
public:
    /// Side of the stored square picture, as the shipped pictures are.
    static constexpr int kPictureSize = 1024;
    /// Largest width or height accepted, in pixels.
    static constexpr int kMaxSide = 8000;
    /// Smallest width or height accepted, in pixels.
    static constexpr int kMinSide = 256;
    /// Largest file accepted, in bytes (checked before the file is read).
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{50} * 1024 * 1024;
    /// Working memory the JPEG decoder may take beside the decoded square (at most 16 MB).
    static constexpr std::size_t kDecoderBytes = std::size_t{48} * 1024 * 1024;

    /// Why it was refused (None when `picture` holds the result).
    OwnPhotoRefusal refusal = OwnPhotoRefusal::None;
    /// The upright kPictureSize square; empty when refused.
    platform::Image picture;
    /// The decoder's words on a refusal, for the log; often empty.
    std::string reason;

    /// Reads and prepares the file at `path`.
    static OwnPhotoPicture FromFile(const std::string& path);
    /// Prepares a photo already in memory.
    static OwnPhotoPicture FromBytes(std::span<const uint8_t> bytes);
    /// `image` turned upright for EXIF `orientation` (1..8; anything else leaves it as is).
    static platform::Image Upright(const platform::Image& image, int orientation);
    /// The largest square of `image` around its centre.
    static platform::Image CentredSquare(const platform::Image& image);
    /// A short English name of `refusal`, for log lines.
    static const char* RefusalName(OwnPhotoRefusal refusal);
};

} // namespace pellamo
