// Theme sounds (MySounds), the one-shot players and the shared source (MyUtils), the name label
// (SoundLabel) and PlaySoundWhenShown, through the recording audio.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Scene.h"
#include "platform/io/Paths.h"
#include "platform/io/Prefs.h"
#include "platform/io/Resources.h"
#include "scenes/MusicAndSounds.h"
#include "shell/MySounds.h"
#include "shell/MyUtils.h"
#include "shell/PlaySoundWhenShown.h"
#include "shell/SoundLabel.h"
#include "support/SoundJournal.h"
#include "support/TestWorld.h"

namespace {
using pellamo::MySounds;
using pellamo::MyUtils;
using platform::AudioClip;
using testsupport::PlayedSounds;
using testsupport::SoundCount;

// Each test gets a new world whose constructor resets process state, so the play and log counts
// below are totals for one test alone.
class SoundsTest : public WorldTest {
protected:
    // The world's constructor ignores the answer of SetPersistentDataPath; asserting it here ends
    // the test before its body runs if the folder is refused.
    void SetUp() override {
        platform::Resources::SetRoot(PELLAMO_ASSETS_DIR);
        ASSERT_TRUE(platform::Paths::SetPersistentDataPath(world.dataFolder().string()));
    }
    platform::Scene& BuildWithSounds() {
        return world.BuildScene([](platform::Scene& s) { pellamo::AddMusicAndSounds(s); });
    }
    // Adds each comparison as 0 or 1, so two players of the same name count as 2. Nodes the engine
    // does not list as active are left out.
    int NodesNamed(const std::string& name) {
        int n = 0;
        for (platform::Node* node : world.engine().ActiveNodes()) n += node->name() == name;
        return n;
    }
    // Streamed sources are skipped, so streamed music playing in the scene does not add to the
    // number of effects.
    int PlayingVoices() {
        int n = 0;
        for (platform::Node* node : world.engine().ActiveNodes())
            if (auto* s = node->GetComponent<platform::AudioSource>(); s && s->isPlaying() && !s->streamed) ++n;
        return n;
    }
};

TEST_F(SoundsTest, ThemeSoundsPlayOnTheirOwnPlayersThatGoAwayAfterTheClip) {
    BuildWithSounds();
    const float length = MySounds::PlayClip("GoHomeSound");
    EXPECT_GT(length, 0.0f);
    // No frame runs between the two calls, so this one has to make a second player instead of
    // reusing the first.
    EXPECT_FLOAT_EQ(MySounds::PlayClip("GoHomeSound"), length);
    EXPECT_EQ(NodesNamed("PlayClip: GoHomeSound"), 2);
    EXPECT_EQ(PlayingVoices(), 2);                                         // two effects in one frame both sound
    EXPECT_FLOAT_EQ(platform::Audio::Get().Journal().back().volume, 0.5f); // the theme volume
    // The extra 0.1 s gives the players six more frames to remove themselves after the clip ends.
    world.RunFor(length + 0.1);
    EXPECT_EQ(NodesNamed("PlayClip: GoHomeSound"), 0);
    // The journal keeps its records after the player nodes are gone.
    EXPECT_EQ(SoundCount("GoHomeSound"), 2);
}

TEST_F(SoundsTest, IdsThatPlayNothing) {
    // No scene has been built yet, so there is no theme to look in: the call answers a length of 0
    // and logs why.
    EXPECT_FLOAT_EQ(MySounds::PlayClip("GoHomeSound"), 0.0f);
    EXPECT_TRUE(world.LogContains("MySounds is not initialized or current theme is not set!"));
    BuildWithSounds();
    // Counted after the scene is built, so lines logged while building it cannot hide one caused
    // by "none".
    const int lines = static_cast<int>(world.log().Lines().size());
    EXPECT_FLOAT_EQ(MySounds::PlayClip("none"), 0.0f);
    EXPECT_EQ(static_cast<int>(world.log().Lines().size()), lines); // "none" is silent, not an error
    EXPECT_FLOAT_EQ(MySounds::PlayClip("gohomesound"), 0.0f);       // ids compare exactly
    EXPECT_TRUE(world.LogContains("Sound 'gohomesound' does not exist in the current theme."));
    EXPECT_TRUE(PlayedSounds().empty());
}

TEST_F(SoundsTest, AGivenClipPlaysAtItsVolumeAndAnEmptyOneFallsBackToTheTheme) {
    BuildWithSounds();
    // The clip comes from the caller, but the journal files it under the theme id: the list below
    // expects "CompleteSound", not "Win".
    MySounds::PlayClip(AudioClip::Load("Sounds/Win"), "CompleteSound", 0.9f);
    EXPECT_TRUE(world.LogContains("clip 'Win' given for theme sound 'CompleteSound'"));
    EXPECT_FLOAT_EQ(platform::Audio::Get().Journal().back().volume, 0.9f);
    // The 0.9 goes unused on the fallback path, which plays at the theme volume of 0.5.
    MySounds::PlayClip("", "StarSound", 0.9f);
    EXPECT_FLOAT_EQ(platform::Audio::Get().Journal().back().volume, 0.5f);
    MySounds::PlayClip("Sounds/Missing", "Firework", 0.9f); // a clip that fails to load: the theme's
    // This call takes no theme id, so the last entry expected below is the clip's own name.
    MySounds::_PlayClip(AudioClip::Load("Sounds/Toggle"), 1.0f);
    EXPECT_EQ(PlayedSounds(), (std::vector<std::string>{"CompleteSound", "StarSound", "Firework", "Toggle"}));

    // Volume is clamped to 0..1: 1.5 reads back as 1 and -1 as 0.
    MySounds::Instance()->SetVolume(1.5f);
    EXPECT_FLOAT_EQ(MySounds::Instance()->Volume(), 1.0f);
    MySounds::Instance()->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(MySounds::Instance()->Volume(), 0.0f);
}

TEST_F(SoundsTest, EveryThemeIdTheGameNamesHasAClip) {
    BuildWithSounds();
    for (const char* id : {"Button", "PellamoMenuControl", "GoHomeSound", "GoToDockSound", "DiassembleSound",
                           "CompleteSound", "StarSound", "Firework", "MyPopupOpen", "MyPopupClose", "Toggle",
                           "BalloonPop", "BalloonPop2", "BalloonPop3", "BalloonsStart", "Win", "Error"})
        EXPECT_FALSE(MySounds::Instance()->GetSoundClip(id).empty()) << id;
    // Also catches a load failure logged for a sound that is not in the list above.
    EXPECT_FALSE(world.LogContains("cannot load sound"));
}

TEST_F(SoundsTest, ABrokenThemeEntryIsReportedOnceAndSkipped) {
    // A private assets root inside the data folder, so it is deleted together with the world.
    const auto assets = world.dataFolder() / "assets";
    std::filesystem::create_directories(assets / "Sounds");
    std::filesystem::copy_file(std::string(PELLAMO_ASSETS_DIR) + "/Sounds/Button.ogg", assets / "Sounds/Button.ogg");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything loads it. The same holds for theme.json.
    std::ofstream(assets / "Sounds/Broken.ogg") << "not a sound";
    // One good entry and three broken ones: a file that is not audio, a file that does not exist,
    // and an entry with no clip at all.
    std::ofstream(assets / "Sounds/theme.json")
        << R"({"Sounds": [{"ID": "Button", "Clip": "Sounds/Button"}, {"ID": "Broken", "Clip": "Sounds/Broken"},
                         {"ID": "Gone", "Clip": "Sounds/Gone"}, {"ID": "Empty"}]})";
    // Replaces the root chosen in SetUp, and must come before the scene is built so that the theme
    // is read from here.
    platform::Resources::SetRoot(assets.string());
    BuildWithSounds();
    // Twelve calls in all: each broken id is asked for three times but logs one line, while
    // "Button" plays all three times.
    for (int i = 0; i < 3; ++i)
        for (const char* id : {"Broken", "Gone", "Empty", "Button"}) MySounds::PlayClip(id);
    EXPECT_EQ(world.LogCount("cannot load sound 'Sounds/Broken'"), 1);
    EXPECT_EQ(world.LogCount("cannot load sound 'Sounds/Gone'"), 1);
    EXPECT_EQ(world.LogCount("Sound 'Broken' exists but has no audio clip assigned."), 1);
    EXPECT_EQ(world.LogCount("Sound 'Empty' exists but has no audio clip assigned."), 1);
    EXPECT_EQ(PlayedSounds(), (std::vector<std::string>(3, "Button")));
}

TEST_F(SoundsTest, TheSharedSourceCutsItsPreviousSoundAndFollowsTheSoundSetting) {
    // Must be stored before the first MyUtils call, because the setting is read once per run.
    platform::Prefs::SetFloat("Sound", 0.5f);
    world.BuildScene([](platform::Scene& s) { s.CreateRoot("Camera").AddComponent<platform::AudioListener>(); });
    MyUtils::PlaySound(AudioClip::Load("Sounds/Button"));
    MyUtils::PlaySound(AudioClip::Load("Sounds/Toggle"), 0.8f, 2.0f);
    EXPECT_EQ(PlayedSounds(), (std::vector<std::string>{"Button", "Toggle"}));
    EXPECT_EQ(PlayingVoices(), 1); // the second cut the first
    // The requested 0.8 times the 0.5 setting gives 0.4.
    EXPECT_FLOAT_EQ(platform::Audio::Get().Journal().back().volume, 0.4f);
    EXPECT_EQ(NodesNamed("Audio Listener"), 0);                        // the scene's own listener carries the source
    MyUtils::PlaySound(AudioClip::Load("Sounds/Button"), 0.01f, 1.0f); // too quiet to bother
    EXPECT_EQ(PlayedSounds().size(), 2u);
}

TEST_F(SoundsTest, ABadSoundSettingReadsAsFullVolume) {
    // One value on each side of the valid range. Neither is clamped to the nearest end: -0.5 reads
    // as 1, not 0.
    for (const float bad : {-0.5f, 3.0f}) {
        platform::ResetProcessState(); // "Sound" is read once per run
        ASSERT_TRUE(platform::Paths::SetPersistentDataPath(world.dataFolder().string()));
        platform::Prefs::SetFloat("Sound", bad);
        EXPECT_FLOAT_EQ(MyUtils::GlobalVolume(), 1.0f) << bad;
    }
    platform::ResetProcessState();
    ASSERT_TRUE(platform::Paths::SetPersistentDataPath(world.dataFolder().string()));
    // Text stored under a key that is read as a number also gives full volume.
    platform::Prefs::SetString("Sound", "loud");
    EXPECT_FLOAT_EQ(MyUtils::GlobalVolume(), 1.0f);
}

TEST_F(SoundsTest, OneShotPlayersOfMyUtilsLogAndPlay) {
    world.BuildScene([](platform::Scene&) {});
    // An empty clip gives no player here and a length of 0 from PlayClip_ below, so callers have
    // to allow for null.
    EXPECT_EQ(MyUtils::PlayClip(AudioClip{}, 1.0f, 1.0f, false), nullptr);
    EXPECT_FLOAT_EQ(MyUtils::PlayClip_(AudioClip{}, false), 0.0f);
    const AudioClip clip = AudioClip::Load("Sounds/Error");
    EXPECT_FLOAT_EQ(MyUtils::PlayClip_(clip, false), static_cast<float>(clip.length));
    EXPECT_TRUE(world.LogContains("PlayClip(Error)"));
    platform::AudioSource* looped = MyUtils::PlayClip(clip, 0.7f, 1.0f, true);
    // Three clip lengths, long enough for a player that does not loop to have finished.
    world.RunFor(clip.length * 3);
    EXPECT_TRUE(looped->isPlaying()); // a looping player stays until its caller ends it
    // Two plays of this clip were started, yet one node of this name is left.
    EXPECT_EQ(NodesNamed("PlayClip: Error"), 1);
}

TEST_F(SoundsTest, TheNameLabelSpeaksAfterItsDelayAndNotTwiceWithinItsLength) {
    // Created inactive so that the label has its text, clip and delay before SetActive(true)
    // starts it.
    platform::Scene& scene = world.BuildScene([](platform::Scene& s) { s.CreateRoot("Label").SetActive(false); });
    platform::Node& node = *scene.FindRoot("Label");
    auto& label = node.AddComponent<pellamo::SoundLabel>();
    label.SetTextSound("Sea", AudioClip::Load("Sounds/CompleteSound"));
    label.soundDelay = 0.5f;
    label.tweenStart = &node;
    node.SetActive(true);
    EXPECT_FLOAT_EQ(node.localScale().x, 0.0f); // it pops in from nothing
    world.RunFor(0.4);
    EXPECT_TRUE(PlayedSounds().empty());
    // 0.4 s is 24 frames and this adds 12, so the total of 36 passes the 30 frames of the 0.5 s
    // delay.
    world.RunFor(0.2);
    EXPECT_EQ(SoundCount("SoundLabel"), 1);
    EXPECT_FLOAT_EQ(node.localScale().x, 1.0f);
    label.PlaySound(0.0f); // still within the clip's length: ignored
    world.RunFrames(2);
    EXPECT_EQ(SoundCount("SoundLabel"), 1);
    label.StopAudioPlaying();
    // A full clip length after the stop puts the next call outside the window that began with the
    // first play.
    world.RunFor(label.GetAudioLength());
    label.PlaySound(0.0f);
    // Checked without running a frame: with a delay of 0 the sound starts inside the call.
    EXPECT_EQ(SoundCount("SoundLabel"), 2);
}

TEST_F(SoundsTest, PlaySoundWhenShownPlaysEachTimeItIsShown) {
    platform::Scene& scene = world.BuildScene([](platform::Scene& s) {
        s.CreateRoot("Listener").AddComponent<platform::AudioListener>();
        s.CreateRoot("Panel").SetActive(false);
    });
    platform::Node& panel = *scene.FindRoot("Panel");
    auto& shown = panel.AddComponent<pellamo::PlaySoundWhenShown>();
    shown.audioClip = AudioClip::Load("Sounds/BalloonsStart");
    panel.SetActive(true);
    EXPECT_EQ(SoundCount("BalloonsStart"), 1); // no delay: at once
    // The panel has to be hidden first, since activating a node that is already active would not
    // show it again.
    panel.SetActive(false);
    shown.delay = 0.5f;
    panel.SetActive(true);
    // 0.45 s is 27 frames, short of the 30 in the delay; the 6 frames that follow bring it to 33.
    // The count of 1 is still the first showing.
    world.RunFor(0.45);
    EXPECT_EQ(SoundCount("BalloonsStart"), 1);
    world.RunFor(0.1);
    EXPECT_EQ(SoundCount("BalloonsStart"), 2);
}

} // namespace
