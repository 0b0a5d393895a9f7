/*
 * Forwards loading to whichever backend is installed, which owns the clip cache.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/Audio.h"

namespace platform {

AudioClip AudioClip::Load(std::string_view resourcePath, bool streamed) {
    return Audio::Get().LoadClip(resourcePath, streamed);
}

} // namespace platform
