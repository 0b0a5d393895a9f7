// The audio layer: clip loading and lengths, voices that end with their clip, sources that cut
// their previous sound, and the SDL_mixer backend on SDL's dummy device.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/OggLength.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/audio/SdlMixerAudio.h"
#include "platform/core/Scene.h"
#include "platform/io/Resources.h"
#include "support/TestWorld.h"

namespace {
using platform::Audio;
using platform::AudioClip;

class AudioTest : public WorldTest {
protected:
    // Clip names such as "Sounds/GoHomeSound" are looked up below this root, so it has to be set
    // before a test loads anything.
    void SetUp() override { platform::Resources::SetRoot(PELLAMO_ASSETS_DIR); }
};

TEST_F(AudioTest, ClipsKnowTheirLengthAndBadFilesAreLoggedOnce) {
    const AudioClip home = AudioClip::Load("Sounds/GoHomeSound");
    ASSERT_FALSE(home.empty());
    EXPECT_EQ(home.name, "GoHomeSound");
    EXPECT_GT(home.length, 0.05);
    EXPECT_LT(home.length, 3.0);
    const AudioClip music = AudioClip::Load("Music/Music", true);
    EXPECT_GT(music.length, 30.0); // a whole track, read from its last page

    // Both attempts at each bad file must return an empty clip, yet the counts below stay at 1: a
    // repeated failure adds no further log line.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(AudioClip::Load("Sounds/NoSuchSound").empty());
        EXPECT_TRUE(AudioClip::Load("Sounds/credits").empty()); // a CSV file, not a sound
    }
    EXPECT_EQ(world.LogCount("cannot load sound 'Sounds/NoSuchSound'"), 1);
    EXPECT_EQ(world.LogCount("cannot load sound 'Sounds/credits': not an Ogg Vorbis file"), 1);

    EXPECT_FALSE(platform::OggLength({}));
    EXPECT_FALSE(platform::OggLength(std::vector<std::uint8_t>(200, 'x')));
}

TEST_F(AudioTest, VoicesEndWithTheirClipUnlessTheyLoop) {
    Audio& audio = Audio::Get();
    const AudioClip clip = AudioClip::Load("Sounds/GoHomeSound");
    const auto once = audio.Play(clip, 0.5f, false, "GoHomeSound");
    // A volume of 2.0 lies above full scale; the journal check at the end finds it stored as 1.0.
    const auto looped = audio.Play(clip, 2.0f, true, "");
    EXPECT_TRUE(audio.IsPlaying(once));
    // Zero is the id for no voice. The refused call leaves no journal entry either, so three calls
    // to Play end with two entries.
    EXPECT_EQ(audio.Play(AudioClip{}, 1.0f, false, "x"), 0u); // no clip, no voice
    // The extra 0.05 seconds carry the clock past the end of the one-shot voice, while the looped
    // one plays on until Stop.
    world.RunFor(clip.length + 0.05);
    EXPECT_FALSE(audio.IsPlaying(once));
    EXPECT_TRUE(audio.IsPlaying(looped));
    audio.Stop(looped);
    EXPECT_FALSE(audio.IsPlaying(looped));
    ASSERT_EQ(audio.Journal().size(), 2u);
    EXPECT_EQ(audio.Journal()[0].label, "GoHomeSound");
    EXPECT_FLOAT_EQ(audio.Journal()[1].volume, 1.0f); // clamped
}

TEST_F(AudioTest, ASourceCutsItsPreviousSoundAndStopsWhenDisabled) {
    platform::Node& speaker =
        *world.BuildScene([](platform::Scene& s) { s.CreateRoot("Speaker"); }).FindRoot("Speaker");
    auto& source = speaker.AddComponent<platform::AudioSource>();
    auto& audio = static_cast<platform::RecordingAudio&>(Audio::Get());
    source.clip = AudioClip::Load("Sounds/StarSound");
    source.Play();
    // The second Play starts voice two and cuts voice one, hence two started and one stopped.
    source.Play();
    EXPECT_EQ(audio.voicesStarted, 2);
    EXPECT_EQ(audio.voicesStopped, 1);
    EXPECT_TRUE(source.isPlaying());
    speaker.SetActive(false);
    EXPECT_FALSE(source.isPlaying());

    // A streamed source plays through the music channel, so from here on the test asks for the
    // music state and volume.
    source.streamed = true;
    source.clip = AudioClip::Load("Music/Music"); // decoded, streamed once it plays as music
    speaker.SetActive(true);
    source.SetVolume(0.3f);
    source.Play();
    EXPECT_TRUE(audio.IsMusicPlaying());
    // Muting sends 0 to the music channel, but the source keeps its own 0.3, which is what
    // unmuting brings back.
    source.SetMute(true);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.0f);
    source.SetMute(false);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.3f);
}

// SDL's dummy driver mixes into nothing, so the real backend runs on any machine.
TEST_F(AudioTest, SdlMixerOpensTheDummyDeviceAndPlays) {
    // SDL reads this variable when its audio starts, so it must be set before Open. The final 1
    // overwrites a value already in the environment.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = platform::SdlMixerAudio::Open();
    ASSERT_TRUE(mixer->HasDevice());
    EXPECT_TRUE(world.LogContains("Audio: opened the default output device of the 'dummy' driver"));
    Audio::Install(std::move(mixer));
    Audio& audio = Audio::Get();
    const AudioClip clip = AudioClip::Load("Sounds/CompleteSound");
    ASSERT_FALSE(clip.empty());
    std::vector<std::uint8_t> bytes = *platform::Resources::LoadBytes("Sounds/CompleteSound");
    EXPECT_NEAR(clip.length, *platform::OggLength(bytes), 0.01); // decoded length = header length
    const auto voice = audio.Play(clip, 0.8f, false, "CompleteSound");
    EXPECT_TRUE(audio.IsPlaying(voice));
    audio.PlayMusic(AudioClip::Load("Music/Music", true), 0.2f, true, "Music");
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    // Takes the mixer out again so that it does not stay installed after this test; the audio
    // reference must not be used past this point.
    Audio::Install(nullptr);
}

// Unplugging the output device mid-game: one log line, then the game goes on without sound.
TEST_F(AudioTest, ALostDeviceTurnsSilentAndTheGameGoesOn) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio::Install(platform::SdlMixerAudio::Open());
    Audio& audio = Audio::Get();
    ASSERT_TRUE(audio.HasDevice());
    const AudioClip clip = AudioClip::Load("Sounds/Button");
    audio.PlayMusic(AudioClip::Load("Music/Music", true), 0.5f, true, "Music");
    SDL_Event removed{};
    removed.type = SDL_AUDIODEVICEREMOVED;
    removed.adevice.iscapture = 0;
    SDL_PushEvent(&removed);
    // No frame runs between the push and these calls, so the loss must be noticed without one.
    // Play still returns non-zero ids, and three calls yield a single log line.
    for (int i = 0; i < 3; ++i) EXPECT_NE(audio.Play(clip, 1.0f, false, "Button"), 0u);
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_EQ(world.LogCount("Audio: the audio device was lost; the game goes on silently"), 1);
    // One PlayMusic and three Play calls make four.
    EXPECT_EQ(audio.Journal().size(), 4u); // what was asked is still recorded
    audio.SetMusicVolume(0.2f);
    audio.StopMusic();
    // Clears such events still queued, so that they cannot reach the mixer of a later test.
    SDL_FlushEvent(SDL_AUDIODEVICEREMOVED);
    Audio::Install(nullptr);
}

} // namespace
