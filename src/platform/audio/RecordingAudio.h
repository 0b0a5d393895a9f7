#pragma once
// RecordingAudio: the audio twin of headless runs and tests. It plays nothing but does all the
// bookkeeping (clips with their real lengths, voices that end after their clip, the music, the
// journal of what was asked), and counts the device calls it received.

#include "platform/audio/Audio.h"

namespace platform {

class RecordingAudio : public Audio {
public:
    /// Device calls received so far (voices started and stopped, music starts and stops).
    int voicesStarted = 0, voicesStopped = 0, musicStarts = 0, musicStops = 0;

protected:
    /// Reads the Ogg Vorbis headers for the length; anything else is refused.
    std::optional<double> Decode(const AudioClip& clip, const std::string& file, std::string& error) override;
    void StartVoice(VoiceId, const AudioClip&, float, bool) override { ++voicesStarted; }
    void StopVoice(VoiceId) override { ++voicesStopped; }
    void SetVoiceVolume(VoiceId, float) override {}
    void StartMusic(const AudioClip&, float, bool) override { ++musicStarts; }
    void HaltMusic() override { ++musicStops; }
    void ApplyMusicVolume(float) override {}
};

} // namespace platform
