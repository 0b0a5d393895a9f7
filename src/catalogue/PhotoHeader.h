#pragma once
// PhotoHeader: what the first bytes of a player's photo say before any pixel is decoded — the
// format (JPEG or PNG), the stored width and height, whether the file is complete, and the
// EXIF orientation (1..8) that turns the stored pixels upright. The reader walks the file's own
// structure with every length checked against the bytes it has, so any input is safe to pass.

#include <cstdint>
#include <span>

namespace pellamo {

class PhotoHeader {
public:
    /// The picture formats the game reads.
    enum class Format { Unknown, Jpeg, Png };

    /// The format found; Unknown when the bytes are not a JPEG or PNG.
    Format format = Format::Unknown;
    /// The stored size in pixels (before orientation); 0 when no size was found.
    int width = 0;
    int height = 0;
    /// The EXIF orientation: 1 upright, 2..8 the mirrored and turned forms; 1 without EXIF or
    /// for an out-of-range value.
    int orientation = 1;
    /// True when the file's structure ends as it should (a JPEG's end marker after its image
    /// data, a PNG's IEND chunk); false for a file cut short.
    bool complete = false;

    /// Reads the header of `bytes`; never throws and never reads outside them.
    static PhotoHeader Read(std::span<const uint8_t> bytes);
    /// The EXIF orientation held by an APP1 payload ("Exif\0\0" and a TIFF block); 1 when
    /// the payload is not EXIF, is malformed or holds no orientation in 1..8.
    static int ReadExifOrientation(std::span<const uint8_t> app1);
    /// True when the upright picture's width is the stored height (orientations 5..8).
    bool IsTurned() const { return orientation >= 5; }
};

} // namespace pellamo
