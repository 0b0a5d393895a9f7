#pragma once
// SoundsDump: the answer of the automation command `sounds`: what was played since the previous
// call, and the music's state:
//   {"ok":true,"played":[{"id":"GoHomeSound","t":12.5},...],"music":{"playing":true,"volume":0.22}}
// "id" is the sound's theme id, or the clip's file name when it played without one; "t" is the
// game time it started at. "volume" is the music's volume as it reaches the mixer.

#include <cstddef>

#include <nlohmann/json.hpp>

namespace pellamo {

class SoundsDump {
public:
    /// The answer for the effects journalled after line `cursor`; moves `cursor` to the end.
    static nlohmann::ordered_json Build(std::size_t& cursor);
};

} // namespace pellamo
