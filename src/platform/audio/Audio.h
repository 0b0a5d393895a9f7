#pragma once
// Audio: the game's view of the sound device. Effects play as voices (many at once, each one-shot
// or looping); one music track streams beside them. The backend keeps the loaded clips (one
// decode per path; a missing or undecodable file is logged once and answers an empty clip) and a
// journal of what it was asked to play (the newest kMaxJournal lines, so a long session does not
// grow it without end), which the automation channel and tests read.
//
// The process-wide backend is a RecordingAudio until the app installs the SDL_mixer one; a
// process-state reset goes back to a fresh RecordingAudio. Main thread only.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

/// A playing (or finished) voice; 0 means "none".
using VoiceId = std::uint64_t;

/// One journal line: something the game asked to hear.
struct AudioRecord {
    std::string label;   ///< who asked (a sound's id; may be empty)
    std::string clip;    ///< the clip's name
    float volume = 1.0f; ///< the volume it started at
    bool loop = false;
    bool music = false; ///< the music stream rather than an effect voice
    double time = 0.0;  ///< game time (Time::time) when it started
};

class Audio {
public:
    virtual ~Audio();

    /// The installed backend (a RecordingAudio when none was installed).
    static Audio& Get();
    /// Replaces the backend; null installs a fresh RecordingAudio. Clips loaded before stay
    /// valid values but must be loaded again to play on the new backend.
    static void Install(std::unique_ptr<Audio> backend);

    /// The clip at `resourcePath`, decoded on first use; empty (logged once) when the file is
    /// missing or not a sound. `streamed` clips play only as music.
    AudioClip LoadClip(std::string_view resourcePath, bool streamed = false);

    /// Starts `clip` on a new voice at `volume` (0..1), looping or once, and journals it under
    /// `label`; answers the voice, 0 for an empty clip.
    VoiceId Play(const AudioClip& clip, float volume, bool loop, const std::string& label);
    /// Stops a voice; finished or unknown voices are ignored.
    void Stop(VoiceId voice);
    /// Changes a playing voice's volume (0..1).
    void SetVolume(VoiceId voice, float volume);
    /// True while the voice sounds: looping, or started less than its clip's length ago.
    bool IsPlaying(VoiceId voice) const;

    /// Streams `clip` as the music (replacing any music) at `volume`, journalled under `label`.
    void PlayMusic(const AudioClip& clip, float volume, bool loop, const std::string& label);
    /// Stops the music.
    void StopMusic();
    /// Sets the music's volume (0..1), playing or not.
    void SetMusicVolume(float volume);
    /// True while music plays.
    bool IsMusicPlaying() const;
    /// The music's volume.
    float MusicVolume() const { return musicVolume_; }

    /// Journal lines kept; older ones give way.
    static constexpr std::size_t kMaxJournal = 1024;
    /// What was played since this backend was installed, oldest first: the newest kMaxJournal.
    const std::deque<AudioRecord>& Journal() const { return journal_; }
    /// Lines ever journalled by this backend, counting those given way (Journal()[0] is line
    /// JournalCount() - Journal().size()).
    std::size_t JournalCount() const { return journalCount_; }
    /// True when sound reaches a device (false for the recording twin and a silent machine).
    virtual bool HasDevice() const { return false; }

protected:
    /// Decodes the file of `resourcePath` (at `file` on disk); its length in seconds, or nullopt
    /// with `error` saying why.
    virtual std::optional<double> Decode(const AudioClip& clip, const std::string& file, std::string& error) = 0;
    /// Device hooks, called after the bookkeeping; a silent backend does nothing.
    virtual void StartVoice(VoiceId voice, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void StopVoice(VoiceId voice) = 0;
    virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
    virtual void StartMusic(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void HaltMusic() = 0;
    virtual void ApplyMusicVolume(float volume) = 0;

private:
    struct Voice {
        double started = 0.0; ///< real time
        double length = 0.0;
        bool loop = false;
    };
    void DropFinishedVoices();
    void Journalize(AudioRecord record);

    std::map<std::string, AudioClip> clips_; ///< by path (and streaming); failed ones hold an empty clip
    std::map<VoiceId, Voice> voices_;
    VoiceId nextVoice_ = 1;
    std::deque<AudioRecord> journal_;
    std::size_t journalCount_ = 0;
    bool musicPlaying_ = false;
    bool musicLoops_ = false;
    double musicEnds_ = 0.0;
    float musicVolume_ = 1.0f;
};

} // namespace platform
