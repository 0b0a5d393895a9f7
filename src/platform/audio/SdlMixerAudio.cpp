/*
 * Plays clips through SDL_mixer on top of the RecordingAudio bookkeeping. Decode files each clip
 * under its path, as a chunk for effects or as music for streamed ones, and the start hooks look
 * it up there. Hooks that start or stop a sound call the base first, so its counters move even
 * when the device is silent. Live() gates the device calls made by the hooks, which lets the game
 * carry on without a device or after losing it.
 */
#include "platform/audio/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/core/Log.h"

namespace platform {
namespace {
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kMixChannels = 32;

// Maps 0..1 onto the mixer's integer scale, where MIX_MAX_VOLUME is 128: 0.5 becomes 64.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}
} // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Open() {
    std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio());
    audio->OpenDevice();
    return audio;
}

// Each failure path undoes what had already been started and leaves open_ false, so the object
// stays usable but silent and the destructor has nothing to release.
void SdlMixerAudio::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no audio device (") + SDL_GetError() + "); the game runs silently");
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
        Log::Warning(std::string("Audio: no audio device (") + Mix_GetError() + "); the game runs silently");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    // One slot per mixer channel holds the voice last started there; 0 matches no voice, since ids
    // start at 1.
    channelVoice_.assign(static_cast<size_t>(Mix_AllocateChannels(kMixChannels)), 0);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info("Audio: opened the default output device of the '" + std::string(driver ? driver : "?") + "' driver at " +
              std::to_string(frequency) + " Hz, " + std::to_string(channels) + " channels");
    SDL_AddEventWatch(&SdlMixerAudio::OnEvent, this);
}

SdlMixerAudio::~SdlMixerAudio() {
    if (!open_) return;
    // The watch goes first so that no event can reach a dying object. Playback is then halted
    // before the chunks and music it reads are freed, and the device closes last.
    SDL_DelEventWatch(&SdlMixerAudio::OnEvent, this);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    for (auto& [path, music] : musics_) Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// May run on SDL's device thread: it only raises a flag that the main thread reads.
int SdlMixerAudio::OnEvent(void* self, SDL_Event* event) {
    if (event->type == SDL_AUDIODEVICEREMOVED && !event->adevice.iscapture)
        static_cast<SdlMixerAudio*>(self)->lost_ = true;
    return 0;
}

bool SdlMixerAudio::Live() {
    if (!open_) return false;
    if (!lost_) return true;
    // The first call after the loss logs it and halts playback, here rather than in the event
    // callback; later calls just answer false.
    if (!lossLogged_) {
        lossLogged_ = true;
        Log::Warning("Audio: the audio device was lost; the game goes on silently");
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    return false;
}

std::optional<double> SdlMixerAudio::Decode(const AudioClip& clip, const std::string& file, std::string& error) {
    // Without a device the length comes from the Ogg headers, and nothing is stored for playback.
    if (!open_) return RecordingAudio::Decode(clip, file, error);
    if (clip.streamed) {
        Mix_Music* music = Mix_LoadMUS(file.c_str());
        if (!music) {
            error = Mix_GetError();
            return std::nullopt;
        }
        musics_[clip.path] = music;
        const double length = Mix_MusicDuration(music);
        // Mix_MusicDuration answers a negative value on failure, which becomes 0, the clip's
        // "unknown" length.
        return length > 0 ? length : 0.0;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        error = Mix_GetError();
        return std::nullopt;
    }
    chunks_[clip.path] = chunk;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // Mix_LoadWAV converts samples to the device's format, so the length must use the opened spec
    // and not the file's own. At 44100 Hz, 2 channels and 16 bits that is 176400 bytes per second,
    // and a chunk of 352800 bytes lasts 2 s.
    const double bytesPerSecond = static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0.0;
}

// Slots are not cleared when a sound ends, so a match counts only while its channel still plays;
// otherwise the answer is -1.
int SdlMixerAudio::ChannelOf(VoiceId voice) const {
    for (size_t c = 0; c < channelVoice_.size(); ++c)
        if (channelVoice_[c] == voice) return Mix_Playing(static_cast<int>(c)) ? static_cast<int>(c) : -1;
    return -1;
}

void SdlMixerAudio::StartVoice(VoiceId voice, const AudioClip& clip, float volume, bool loop) {
    RecordingAudio::StartVoice(voice, clip, volume, loop);
    const auto it = chunks_.find(clip.path);
    if (!Live() || it == chunks_.end()) return;
    const int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
    // The voice then stays silent, yet the base class still reports it as playing for its clip's
    // length.
    if (channel < 0 || channel >= static_cast<int>(channelVoice_.size())) return; // every channel busy
    channelVoice_[static_cast<size_t>(channel)] = voice;
    // A channel keeps the volume of its previous sound, so it is set on each start.
    Mix_Volume(channel, MixVolume(volume));
}

void SdlMixerAudio::StopVoice(VoiceId voice) {
    RecordingAudio::StopVoice(voice);
    if (!Live()) return;
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

void SdlMixerAudio::SetVoiceVolume(VoiceId voice, float volume) {
    if (!Live()) return;
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlMixerAudio::StartMusic(const AudioClip& clip, float volume, bool loop) {
    RecordingAudio::StartMusic(clip, volume, loop);
    const auto it = musics_.find(clip.path);
    if (!Live() || it == musics_.end()) return;
    Mix_VolumeMusic(MixVolume(volume));
    // Loop counts differ between the two calls: one pass is 1 here but 0 for Mix_PlayChannel,
    // while -1 repeats endlessly in both.
    if (Mix_PlayMusic(it->second, loop ? -1 : 1) != 0)
        Log::Warning(std::string("Audio: music failed: ") + Mix_GetError());
}

void SdlMixerAudio::HaltMusic() {
    RecordingAudio::HaltMusic();
    if (Live()) Mix_HaltMusic();
}

void SdlMixerAudio::ApplyMusicVolume(float volume) {
    if (Live()) Mix_VolumeMusic(MixVolume(volume));
}

} // namespace platform
