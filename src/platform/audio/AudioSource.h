#pragma once
// AudioSource: a component that plays one clip at a time through the installed Audio backend.
// Play() starts its clip and cuts what the source played before; a streamed source plays its clip
// as the music. Disabling or destroying the source stops it. Pitch and spatial blend are kept as
// set but not applied: this game plays every sound flat, at pitch 1.

#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Component.h"

namespace platform {

class AudioSource : public Component {
public:
    /// The clip Play() starts.
    AudioClip clip;
    /// Loops the clip until stopped.
    bool loop = false;
    /// Plays through the music stream (for a long track) instead of an effect voice.
    bool streamed = false;
    /// Kept for the scene data; sounds are flat (0) and at pitch 1 in this game.
    float pitch = 1.0f;
    float spatialBlend = 0.0f;
    /// Who plays: written into the audio journal with each Play.
    std::string label;

    /// The volume 0..1; a playing sound follows a change at once.
    float volume() const { return volume_; }
    /// Sets the volume, clamped to 0..1.
    void SetVolume(float v);
    /// The mute flag: a muted source plays at volume 0.
    bool mute() const { return mute_; }
    /// Sets the mute flag; a playing sound follows at once.
    void SetMute(bool m);

    /// Starts `clip` from its beginning, cutting the source's previous sound; nothing without a clip.
    void Play();
    /// Stops the source's sound.
    void Stop();
    /// True while the source's sound plays.
    bool isPlaying() const;

protected:
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }
    float volume_ = 1.0f;
    bool mute_ = false;
    VoiceId voice_ = 0;
    bool musicPlaying_ = false;
};

} // namespace platform
