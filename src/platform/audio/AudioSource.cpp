/*
 * Drives one sound at a time on the shared backend, either as an effect voice or as the music. At
 * most one of voice_ and musicPlaying_ is set, and it decides where volume changes, stops and
 * queries go.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

namespace platform {

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (musicPlaying_) Audio::Get().SetMusicVolume(EffectiveVolume());
    else if (voice_) Audio::Get().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    // Reapplies the stored volume so the backend gets the new effective one; volume_ survives
    // muting.
    SetVolume(volume_);
}

void AudioSource::Play() {
    // Comes before the empty check, so playing without a clip still silences the previous sound.
    Stop();
    if (clip.empty()) return;
    auto& audio = Audio::Get();
    if (streamed) {
        // A streamed clip is loaded as one; a clip handed over decoded is loaded again to stream.
        const AudioClip music = clip.streamed ? clip : audio.LoadClip(clip.path, true);
        audio.PlayMusic(music, EffectiveVolume(), loop, label);
        // PlayMusic ignores an empty clip, so the flag must follow.
        musicPlaying_ = !music.empty();
        return;
    }
    voice_ = audio.Play(clip, EffectiveVolume(), loop, label);
}

void AudioSource::Stop() {
    auto& audio = Audio::Get();
    if (musicPlaying_) audio.StopMusic();
    if (voice_) audio.Stop(voice_);
    musicPlaying_ = false;
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    const auto& audio = Audio::Get();
    if (musicPlaying_) return audio.IsMusicPlaying();
    return voice_ != 0 && audio.IsPlaying(voice_);
}

} // namespace platform
