#pragma once
// MySoundEntry: one sound of a sound theme: its id and its clip (empty when the theme names no
// file for it, or the file could not be loaded).

#include <string>

#include "platform/audio/AudioClip.h"

namespace pellamo {

struct MySoundEntry {
    /// The theme sound id ("GoHomeSound").
    std::string ID;
    /// The clip it plays; may be empty.
    platform::AudioClip Clip;
};

} // namespace pellamo
