/*
 * Finds a clip's length without decoding any samples: the resource's bytes are loaded by path and
 * handed to OggLength, and either failure leaves its reason in `error`.
 */
#include "platform/audio/RecordingAudio.h"

#include "platform/audio/OggLength.h"
#include "platform/io/Resources.h"

namespace platform {

std::optional<double> RecordingAudio::Decode(const AudioClip& clip, const std::string& file, std::string& error) {
    (void)file;
    const auto bytes = Resources::LoadBytes(clip.path);
    if (!bytes) {
        error = "cannot read the file";
        return std::nullopt;
    }
    const auto length = OggLength(*bytes);
    if (!length) error = "not an Ogg Vorbis file";
    return length;
}

} // namespace platform
