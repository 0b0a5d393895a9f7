// Fuzzes the photo decoder (PhotoDecoder::CentredSquare: libjpeg with its DCT scaling, CMYK
// conversion and strict data checks, libpng row by row and pass by pass into SquareReducer),
// with small limits so each input stays quick. Whatever the bytes, it ends without a crash or a
// leak, a decoded square is opaque and as wide as the limits promise, and nothing larger than
// the limit is decoded.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/render/PhotoDecoder.h"
#include "support/FuzzSupport.h"

using fuzzsupport::Require;
using platform::DecodedSquare;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const platform::PhotoDecoder::Limits limits{32, 512, std::size_t{8} << 20};
    const DecodedSquare decoded = platform::PhotoDecoder::CentredSquare(std::span(data, size), limits);
    if (decoded.outcome != DecodedSquare::Outcome::Decoded) {
        Require(decoded.square.Empty(), "a refused photo with pixels");
        return 0;
    }
    Require(decoded.width > 0 && decoded.height > 0, "decoded without a size");
    Require(decoded.width <= limits.maxSide && decoded.height <= limits.maxSide, "decoded past the limit");
    const int side = decoded.square.Width(), shortest = std::min(decoded.width, decoded.height);
    Require(side == decoded.square.Height(), "a square that is not square");
    // Shrunk to just over the wanted side, or kept whole when it is narrower.
    if (shortest >= limits.minSide) Require(side >= limits.minSide && side < 2 * limits.minSide, "shrunk wrongly");
    else Require(side == shortest, "a narrow photo shrunk");
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) Require(decoded.square.At(x, y).a == 255, "a pixel not opaque");
    return 0;
}
