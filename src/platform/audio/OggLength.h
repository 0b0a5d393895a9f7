#pragma once
// OggLength: the playing time of an Ogg Vorbis file, read from its headers alone (the sample rate
// of the identification header and the granule position of the last page). Used where no audio
// device is open to decode the file, so clip lengths stay the same with and without sound.

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

/// The length in seconds of the Ogg Vorbis stream in `bytes`; nullopt when it is not one.
std::optional<double> OggLength(const std::vector<std::uint8_t>& bytes);

} // namespace platform
