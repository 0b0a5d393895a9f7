/*
 * Picks the JPEG or PNG decoder by the leading signature bytes, and refuses data that matches
 * neither.
 */
#include "platform/render/PhotoDecoder.h"

#include <algorithm>

namespace platform {

DecodedSquare PhotoDecoder::CentredSquare(std::span<const uint8_t> bytes, const Limits& limits) {
    static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return Jpeg(bytes, limits);
    if (bytes.size() >= sizeof kPng && std::equal(std::begin(kPng), std::end(kPng), bytes.begin()))
        return Png(bytes, limits);
    // The outcome keeps its default, Damaged; input too short for a signature ends here too.
    DecodedSquare out;
    out.reason = "not a JPEG or PNG";
    return out;
}

} // namespace platform
