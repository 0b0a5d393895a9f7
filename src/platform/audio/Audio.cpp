/*
 * Keeps the backend-independent side of sound: the installed backend, the clip cache, the table of
 * voices, the music state and a journal of what was started. Public calls update this state first
 * and then hand the actual work to backend hooks such as StartVoice and StartMusic. Whether
 * something is still playing is worked out from the clock and the clip length, not asked of the
 * backend.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <utility>

#include "platform/audio/RecordingAudio.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"
#include "platform/core/Time.h"
#include "platform/io/Resources.h"

namespace platform {
namespace {
std::unique_ptr<Audio>& Installed() {
    static ProcessLocal<std::unique_ptr<Audio>> backend;
    return *backend;
}

std::string FileStem(std::string_view path) {
    const auto slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // "sfx/click.wav" gives "click"; the dot > 0 test keeps a name such as ".wav" whole.
    if (const auto dot = name.find_last_of('.'); dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
} // namespace

Audio::~Audio() = default;

Audio& Audio::Get() {
    auto& backend = Installed();
    // Without an installed backend, or after a null one is installed, the next call falls back to
    // a recording one.
    if (!backend) backend = std::make_unique<RecordingAudio>();
    return *backend;
}

void Audio::Install(std::unique_ptr<Audio> backend) {
    // Destroys the previous backend, so references obtained earlier from Get no longer hold.
    Installed() = std::move(backend);
}

AudioClip Audio::LoadClip(std::string_view resourcePath, bool streamed) {
    const std::string path(resourcePath);
    const std::string key = streamed ? path + " (streamed)" : path; // a streamed clip is decoded apart
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    AudioClip clip{FileStem(resourcePath), path, 0.0, streamed};
    const auto file = Resources::ResolvePath(resourcePath);
    std::string error = "file not found";
    std::optional<double> length;
    if (file) length = Decode(clip, *file, error);
    if (!length) {
        Log::Error("Audio: cannot load sound '" + path + "': " + error);
        clip = AudioClip{};
    } else {
        clip.length = *length;
    }
    // Failures are cached too, as an empty clip: a missing sound is logged once per key and not
    // tried again.
    clips_[key] = clip;
    return clip;
}

VoiceId Audio::Play(const AudioClip& clip, float volume, bool loop, const std::string& label) {
    if (clip.empty()) return 0;
    // Pruning on each start keeps finished one-shot voices from piling up in the table.
    DropFinishedVoices();
    const VoiceId voice = nextVoice_++;
    voices_[voice] = Voice{Time::realtimeSinceStartup(), clip.length, loop};
    // The journal is stamped with Time::time, while playback ends are measured on the real-time
    // clock.
    Journalize({label, clip.name, Clamp01(volume), loop, false, Time::time()});
    StartVoice(voice, clip, Clamp01(volume), loop);
    return voice;
}

void Audio::Stop(VoiceId voice) {
    // Erasing first makes a second Stop, or one for an unknown voice, do nothing.
    if (voices_.erase(voice) > 0) StopVoice(voice);
}

void Audio::SetVolume(VoiceId voice, float volume) {
    if (IsPlaying(voice)) SetVoiceVolume(voice, Clamp01(volume));
}

bool Audio::IsPlaying(VoiceId voice) const {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    return it->second.loop || Time::realtimeSinceStartup() < it->second.started + it->second.length;
}

void Audio::Journalize(AudioRecord record) {
    journal_.push_back(std::move(record));
    // The count keeps rising after old records are dropped, so it can exceed the journal's size.
    ++journalCount_;
    if (journal_.size() > kMaxJournal) journal_.pop_front();
}

void Audio::DropFinishedVoices() {
    std::erase_if(voices_, [](const auto& entry) {
        const Voice& v = entry.second;
        return !v.loop && Time::realtimeSinceStartup() >= v.started + v.length;
    });
}

void Audio::PlayMusic(const AudioClip& clip, float volume, bool loop, const std::string& label) {
    // An empty clip leaves the current music running.
    if (clip.empty()) return;
    musicPlaying_ = true;
    musicLoops_ = loop;
    musicEnds_ = Time::realtimeSinceStartup() + clip.length;
    musicVolume_ = Clamp01(volume);
    Journalize({label, clip.name, musicVolume_, loop, true, Time::time()});
    StartMusic(clip, musicVolume_, loop);
}

void Audio::StopMusic() {
    // The flag stays set when unlooped music runs out, so a later stop still reaches the backend
    // once.
    if (!musicPlaying_) return;
    musicPlaying_ = false;
    HaltMusic();
}

void Audio::SetMusicVolume(float volume) {
    // Holds until the next PlayMusic, which brings its own volume.
    musicVolume_ = Clamp01(volume);
    ApplyMusicVolume(musicVolume_);
}

bool Audio::IsMusicPlaying() const {
    return musicPlaying_ && (musicLoops_ || Time::realtimeSinceStartup() < musicEnds_);
}

} // namespace platform
