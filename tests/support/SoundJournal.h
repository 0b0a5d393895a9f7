#pragma once
// SoundJournal: what the tests' recording audio was asked to play, read by sound id.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"

namespace testsupport {

/// The id of each effect played so far, oldest first: its theme id, or the clip's name.
inline std::vector<std::string> PlayedSounds() {
    std::vector<std::string> ids;
    for (const platform::AudioRecord& r : platform::Audio::Get().Journal())
        if (!r.music) ids.push_back(r.label.empty() ? r.clip : r.label);
    return ids;
}

/// How many times the effect `id` was played so far.
inline int SoundCount(const std::string& id) {
    const auto ids = PlayedSounds();
    return static_cast<int>(std::count(ids.begin(), ids.end(), id));
}

} // namespace testsupport
