#pragma once
// PhotoDecoder: decodes the centred square of a large JPEG or PNG photo without ever holding
// the whole picture. A JPEG is shrunk while it is decoded (libjpeg's DCT scaling), a PNG row by
// row; either then loses whole blocks until its square is just over the wanted side. Memory
// stays bounded whatever size the file declares, and a picture whose data ends early or is
// corrupt is refused rather than filled with grey. CMYK JPEGs (plain or Adobe's inverted form)
// come out in their true colours. Pure work on its inputs, safe on a worker thread.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/render/Image.h"

namespace platform {

/// What PhotoDecoder made of a photo.
struct DecodedSquare {
    /// Decoded: `square` holds the result. Damaged: the data is not a whole picture.
    /// TooLarge: the picture's sides pass the limit. TooDemanding: decoding it needs more memory
    /// than allowed (a progressive JPEG keeps all its coefficients).
    enum class Outcome { Decoded, Damaged, TooLarge, TooDemanding };
    Outcome outcome = Outcome::Damaged;
    /// The stored width and height the decoder read (0 when it read none).
    int width = 0;
    int height = 0;
    /// The opaque centred square, at least `minSide` wide when the picture is (else its
    /// shortest side), under twice that; empty unless Decoded.
    Image square;
    /// Why it failed, for the log; empty when Decoded.
    std::string reason;
};

class PhotoDecoder {
public:
    /// What a decode may take.
    struct Limits {
        int minSide = 1024;                               ///< the square is shrunk no further
        int maxSide = 8000;                               ///< longest side accepted
        std::size_t decoderBytes = std::size_t{48} << 20; ///< the JPEG library's working memory
    };
    /// Decodes JPEG or PNG `bytes` (told apart by their signature) as the class comment says.
    /// Throws std::bad_alloc only when even the bounded buffers cannot be had.
    static DecodedSquare CentredSquare(std::span<const uint8_t> bytes, const Limits& limits);

private:
    static DecodedSquare Jpeg(std::span<const uint8_t> bytes, const Limits& limits);
    static DecodedSquare Png(std::span<const uint8_t> bytes, const Limits& limits);
};

} // namespace platform
