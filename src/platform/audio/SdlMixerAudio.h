#pragma once
// SdlMixerAudio: sound through SDL_mixer. Effects are decoded chunks played on mixer channels
// (32, so overlapping effects all sound); music streams from its Ogg file. A machine without an
// audio device runs silently after one log line, and a device lost mid-game (unplugged) turns the
// backend silent with one log line; the bookkeeping and the journal go on either way.

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/RecordingAudio.h"

struct Mix_Chunk;
using Mix_Music = struct _Mix_Music; // NOLINT(bugprone-reserved-identifier): SDL_mixer's own tag
union SDL_Event;

namespace platform {

class SdlMixerAudio final : public RecordingAudio {
public:
    /// Opens the default output device (or stays silent, logged once when it cannot).
    static std::unique_ptr<SdlMixerAudio> Open();
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    /// True while the device is open and was not lost.
    bool HasDevice() const override { return open_ && !lost_.load(); }

protected:
    std::optional<double> Decode(const AudioClip& clip, const std::string& file, std::string& error) override;
    void StartVoice(VoiceId voice, const AudioClip& clip, float volume, bool loop) override;
    void StopVoice(VoiceId voice) override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void StartMusic(const AudioClip& clip, float volume, bool loop) override;
    void HaltMusic() override;
    void ApplyMusicVolume(float volume) override;

private:
    SdlMixerAudio() = default;
    void OpenDevice();
    bool Live(); ///< the device can take calls; logs the loss once
    int ChannelOf(VoiceId voice) const;
    static int OnEvent(void* self, SDL_Event* event);

    bool open_ = false;
    std::atomic<bool> lost_{false};
    bool lossLogged_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> musics_;
    std::vector<VoiceId> channelVoice_; ///< which voice each mixer channel plays last
};

} // namespace platform
