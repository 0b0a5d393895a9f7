#include "platform/audio/OggLength.h"

#include <cstring>

namespace platform {
namespace {
constexpr std::size_t kPageHeader = 27; // bytes before the segment table of an Ogg page

std::uint64_t ReadLE(const std::uint8_t* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

bool IsPageAt(const std::vector<std::uint8_t>& b, std::size_t at) {
    return at + kPageHeader <= b.size() && std::memcmp(&b[at], "OggS", 4) == 0;
}

// The sample rate from the first packet: "\x01vorbis", version (4), channels (1), rate (4).
std::optional<std::uint32_t> SampleRate(const std::vector<std::uint8_t>& b) {
    if (!IsPageAt(b, 0)) return std::nullopt;
    const std::size_t packet = kPageHeader + b[26];
    if (packet + 16 > b.size() || b[packet] != 1 || std::memcmp(&b[packet + 1], "vorbis", 6) != 0) return std::nullopt;
    const auto rate = static_cast<std::uint32_t>(ReadLE(&b[packet + 12], 4));
    return rate == 0 ? std::nullopt : std::optional<std::uint32_t>(rate);
}
} // namespace

std::optional<double> OggLength(const std::vector<std::uint8_t>& bytes) {
    const auto rate = SampleRate(bytes);
    if (!rate) return std::nullopt;
    // The last page holds the position of the final sample.
    for (std::size_t at = bytes.size() - kPageHeader + 1; at-- > 0;) {
        if (!IsPageAt(bytes, at)) continue;
        const std::uint64_t granule = ReadLE(&bytes[at + 6], 8);
        if (granule == ~std::uint64_t{0}) continue; // a page where no packet ends
        return static_cast<double>(granule) / *rate;
    }
    return std::nullopt;
}

} // namespace platform
