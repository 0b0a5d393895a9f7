#pragma once
// AudioClip: a loaded sound, named by its resource path ("Sounds/GoHomeSound"). It is a small
// value: the sample data stays with the audio backend, which decoded it once per path.

#include <string>
#include <string_view>

namespace platform {

struct AudioClip {
    /// The file's name without folder and extension ("GoHomeSound"), for logs and journals.
    std::string name;
    /// The resource path the clip was loaded from; empty for "no clip".
    std::string path;
    /// Length in seconds (0 when unknown).
    double length = 0.0;
    /// Whether the clip streams from its file (music) instead of sitting decoded in memory.
    bool streamed = false;

    /// True for "no clip": nothing to play.
    bool empty() const { return path.empty(); }
    /// Loads (or finds the already loaded) clip through the installed audio backend; an empty
    /// clip when the file is missing or cannot be decoded (logged once per path).
    static AudioClip Load(std::string_view resourcePath, bool streamed = false);

    bool operator==(const AudioClip& other) const { return path == other.path; }
};

} // namespace platform
