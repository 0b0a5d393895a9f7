// The background music: the delayed first play, "MusicOn" and "MusicVolume" with the volume
// curve, credits, and one track for the whole run across scene switches.
#include <gtest/gtest.h>

#include <fstream>

#include "catalogue/AppSettings.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Scene.h"
#include "platform/io/Paths.h"
#include "platform/io/Prefs.h"
#include "platform/io/Resources.h"
#include "scenes/MusicAndSounds.h"
#include "shell/MyMusic.h"
#include "shell/MySounds.h"
#include "support/TestWorld.h"

namespace {
using pellamo::AppSettings;
using pellamo::MyMusic;
using platform::Audio;

// Both scenes are built with the same music and sound objects, so every scene switch brings a
// second set that has to give way to the first.
class MyMusicTest : public WorldTest {
protected:
    // The restart test also calls this by hand, since a process reset calls for the resource root
    // and the scenes to be set up again.
    void SetUp() override {
        platform::Resources::SetRoot(PELLAMO_ASSETS_DIR);
        ASSERT_TRUE(platform::Paths::SetPersistentDataPath(world.dataFolder().string()));
        for (const char* name : {"Menu", "Play"})
            world.scenes().Register(name, [](platform::Scene& s) { pellamo::AddMusicAndSounds(s); });
    }
    void Start() {
        ASSERT_TRUE(world.scenes().LoadSceneImmediate("Menu"));
        // Just over the three seconds the music waits before its first play.
        world.RunFor(3.1);
    }
    // Counts the music entries in the audio journal. Unlike IsMusicPlaying, this reveals a track
    // that was stopped and started again.
    int MusicStarts() {
        int n = 0;
        for (const auto& r : Audio::Get().Journal()) n += r.music;
        return n;
    }
};

TEST_F(MyMusicTest, TheVolumeCurveKeepsZeroFaintlyAudible) {
    struct Case {
        float value, volume;
    };
    // Values outside 0 to 1 are clamped: -1 gives the same 0.01 as 0, and 2 the same as 1. Half
    // way yields about 0.23 and not half the volume.
    for (const Case c :
         {Case{0.0f, 0.01f}, Case{0.5f, 0.2255f}, Case{1.0f, 1.0f}, Case{-1.0f, 0.01f}, Case{2.0f, 1.0f}})
        EXPECT_NEAR(MyMusic::VolumeCurve(c.value), c.volume, 1e-3) << c.value;
}

TEST_F(MyMusicTest, MusicStartsThreeSecondsAfterLaunchAndFollowsTheSettings) {
    ASSERT_TRUE(world.scenes().LoadSceneImmediate("Menu"));
    // 2.9 seconds and then 0.2 more fall on either side of the three-second delay.
    world.RunFor(2.9);
    EXPECT_FALSE(Audio::Get().IsMusicPlaying());
    world.RunFor(0.2);
    ASSERT_TRUE(Audio::Get().IsMusicPlaying());
    EXPECT_NEAR(Audio::Get().MusicVolume(), 0.2255f, 1e-3); // the default 50 %
    MyMusic& music = *MyMusic::instance();
    EXPECT_TRUE(music.IsCreativeCommons());
    EXPECT_NE(music.GetCCInfo().find("CC BY-SA 3.0"), std::string::npos);

    MyMusic::SetMusicValue(0.0f);
    EXPECT_FLOAT_EQ(Audio::Get().MusicVolume(), 0.01f);
    // The volume is stored as a whole percentage. The fallback of -1 tells a stored 0 from a
    // missing key.
    EXPECT_EQ(platform::Prefs::GetInt("MusicVolume", -1), 0);
    MyMusic::SetMusicValue(1.0f);
    EXPECT_FLOAT_EQ(Audio::Get().MusicVolume(), 1.0f);

    AppSettings::SetMusicOn(false); // the settings screen stores first, then applies
    music.MusicOnOff();
    EXPECT_FALSE(Audio::Get().IsMusicPlaying());
    AppSettings::SetMusicOn(true);
    music.MusicOnOff();
    EXPECT_TRUE(Audio::Get().IsMusicPlaying());
    // The volume set before the music was switched off still holds after it is switched on again.
    EXPECT_FLOAT_EQ(Audio::Get().MusicVolume(), 1.0f);

    // Mute brings the volume to a true 0, whereas a music value of 0 still plays at 0.01.
    MyMusic::SetMute(true);
    EXPECT_TRUE(MyMusic::Mute());
    EXPECT_FLOAT_EQ(Audio::Get().MusicVolume(), 0.0f);
}

TEST_F(MyMusicTest, TheSettingsSurviveARestart) {
    platform::Prefs::SetInt("MusicOn", 0);
    Start();
    EXPECT_FALSE(Audio::Get().IsMusicPlaying()); // off from the start
    // Set while the music is off, the value must still be stored for the next start.
    MyMusic::SetMusicValue(0.25f);
    world.engine().Shutdown();

    platform::ResetProcessState();
    ASSERT_TRUE(platform::Paths::SetPersistentDataPath(world.dataFolder().string()));
    SetUp();
    // Without a component the answers are fixed ones, 0.5 and muted; the stored 0.25 shows only
    // after Start has loaded the scene.
    EXPECT_FLOAT_EQ(MyMusic::MusicValue(), 0.5f); // no music component yet
    EXPECT_TRUE(MyMusic::Mute());
    AppSettings::SetMusicOn(true);
    Start();
    EXPECT_FLOAT_EQ(MyMusic::MusicValue(), 0.25f);
    EXPECT_NEAR(Audio::Get().MusicVolume(), MyMusic::VolumeCurve(0.25f), 1e-6);
}

TEST_F(MyMusicTest, ABadStoredVolumeReadsAsTheDefault) {
    for (const int bad : {-5, 101, 5000}) {
        // A fresh process for each value, so that the setting is read anew and not answered from
        // an earlier read.
        platform::ResetProcessState();
        ASSERT_TRUE(platform::Paths::SetPersistentDataPath(world.dataFolder().string()));
        platform::Prefs::SetInt("MusicVolume", bad);
        EXPECT_FLOAT_EQ(AppSettings::MusicVolume(), 0.5f) << bad;
    }
    EXPECT_TRUE(world.LogContains("\"MusicVolume\" 5000 is not a percentage"));
    platform::ResetProcessState();
    ASSERT_TRUE(platform::Paths::SetPersistentDataPath(world.dataFolder().string()));
    // A text stored where a number belongs also reads as the default.
    platform::Prefs::SetString("MusicVolume", "loud");
    EXPECT_FLOAT_EQ(AppSettings::MusicVolume(), 0.5f);
}

TEST_F(MyMusicTest, SwitchingScenesKeepsTheOneTrackPlaying) {
    Start();
    MyMusic* music = MyMusic::instance();
    pellamo::MySounds* sounds = pellamo::MySounds::Instance();
    for (const char* next : {"Play", "Menu", "Play"}) {
        world.scenes().LoadScene(next);
        // Longer than the start delay, so a second music component left alive would have begun its
        // own track by now and raised the count below.
        world.RunFor(4.0);
        EXPECT_EQ(MyMusic::instance(), music);
        EXPECT_EQ(pellamo::MySounds::Instance(), sounds);
    }
    EXPECT_EQ(MusicStarts(), 1);
    EXPECT_TRUE(Audio::Get().IsMusicPlaying());
}

TEST_F(MyMusicTest, MissingMusicAndCreditsAreLoggedAndSilent) {
    const auto assets = world.dataFolder() / "assets";
    // The folder stays empty, so neither the track nor its credits can be found.
    std::filesystem::create_directories(assets);
    platform::Resources::SetRoot(assets.string());
    Start();
    EXPECT_TRUE(world.LogContains("Music not found"));
    EXPECT_TRUE(world.LogContains("Music info not found"));
    EXPECT_FALSE(Audio::Get().IsMusicPlaying());
    EXPECT_EQ(MyMusic::instance()->GetCCInfo(), "");
}

TEST_F(MyMusicTest, AStarForCreditsMeansNotCreativeCommons) {
    // A plain object outside any scene is enough, because the answer depends on musicInfo alone:
    // it is false only when the text is a single star once outer white space is dropped. Empty
    // credits count as Creative Commons.
    MyMusic music;
    for (const char* info : {" * ", "*", "\n*\n"}) {
        music.musicInfo = info;
        EXPECT_FALSE(music.IsCreativeCommons()) << info;
    }
    for (const char* info : {"", "**", "Music: * by someone"}) {
        music.musicInfo = info;
        EXPECT_TRUE(music.IsCreativeCommons()) << info;
    }
}

} // namespace
