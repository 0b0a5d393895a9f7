// The settings screen, driven by taps and drags like a player: the music switch and volume
// slider with their stored values, the hint picture from either of its two controls, the sound
// switch, the calendar-bound elements, the credits page and Back.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "catalogue/AppSettings.h"
#include "catalogue/PuzzleLevels.h"
#include "platform/audio/Audio.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/io/Prefs.h"
#include "platform/io/WallClock.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/MusicAndSounds.h"
#include "scenes/SceneRegistry.h"
#include "scenes/SettingsColumnsLayout.h"
#include "shell/HideIfNotChristmas.h"
#include "shell/HideIfNotHalloween.h"
#include "shell/LangCode.h"
#include "shell/MyLang.h"
#include "shell/MyMusic.h"
#include "shell/MySounds.h"
#include "shell/SetImageHintOnOff.h"
#include "shell/SetMusicOnOff.h"
#include "shell/SetMusicVolume.h"
#include "shell/SetPuzzleBackgroundOnOff.h"
#include "shell/SettingsDialogToggle.h"
#include "support/TestWorld.h"

namespace {
using namespace pellamo;
using platform::Audio;
using platform::Node;

// Each test sets its preferences first, opens the screen with Open, acts through taps or the
// widgets themselves, and then compares three records: the widget, the stored preference and the
// audio journal. The finders below look their nodes up afresh on each call, so a test may load the
// scene again and go on using them, but it must not keep a reference across a load.
class SettingsSceneTest : public WorldTest {
protected:
    // The language is stored before MyLang::Init runs. The credits test compares with English
    // captions such as "Image author: ", so it depends on this choice.
    void SetUp() override {
        platform::Prefs::SetString(MyLang::kLanguageKey, "en");
        MyLang::Init();
        RegisterScenes(world.scenes());
    }
    // Opens the settings screen and lets the music start (three seconds after launch).
    void Open(double seconds = 3.2) {
        // A failed ASSERT returns from Open alone; the calling test carries on with whatever scene
        // is active.
        ASSERT_TRUE(world.scenes().LoadSceneImmediate("Scene Settings"));
        world.RunFor(seconds);
    }
    // The first root of the active scene is taken for the canvas, so this and the finders built on
    // it hold only while the settings scene is loaded.
    Node& Canvas() { return *world.scenes().ActiveScene().roots().front(); }
    Node& Column() { return *Canvas().Find("Scroll View/Column"); }
    // The two parts are joined into one path below the column: "Music Card" and "Music Row/Music
    // Toggle" look up "Music Card/Music Row/Music Toggle". Renaming or moving a node in the scene
    // means changing the paths used here.
    platform::Toggle& Switch(const char* card, const char* name) {
        return *Column().Find(std::string(card) + "/" + name)->GetComponent<platform::Toggle>();
    }
    platform::Slider& Volume() {
        return *Column().Find("Music Card/Volume Row/Music Volume")->GetComponent<platform::Slider>();
    }
    // Corners 0 and 2 lie diagonally opposite, so their mean is the middle of the rectangle. It is
    // taken in world space and only then converted to screen coordinates.
    static platform::Vector2 Centre(const Node& node) {
        const auto corners = node.GetWorldCorners();
        return platform::Screen::WorldToScreen(((corners[0] + corners[2]) * 0.5f).xy());
    }
    // Nothing is scrolled here, so the node must already be on the screen. Its position is read at
    // the moment of the tap.
    void TapOn(const Node& node) {
        const auto at = Centre(node);
        world.Tap(-1, at.x, at.y);
        world.RunFor(0.4); // the tween button's press runs its action after the release
    }
    // Counts journal records since the journal began, so callers compare with an earlier count or
    // expect a running total. For effects the label must match; for music the label is ignored,
    // and Played("", true) counts every music record.
    static int Played(const std::string& label, bool music = false) {
        const auto& journal = Audio::Get().Journal();
        return static_cast<int>(std::count_if(journal.begin(), journal.end(), [&](const platform::AudioRecord& r) {
            return r.music == music && (music || r.label == label);
        }));
    }
};

// The values are stored before Open so that the new widgets meet them. "Sound" is deliberately
// left unset: its switch must show on, and the key must still be absent afterwards, which proves
// that opening the screen does not store the default.
TEST_F(SettingsSceneTest, OpeningShowsTheStoredSettingsSilentlyAndWritesNothing) {
    platform::Prefs::SetInt("MusicOn", 0);
    AppSettings::SetShowHintImage(false);
    platform::Prefs::SetInt("MusicVolume", 30);
    Open(0.5);
    EXPECT_FALSE(Switch("Music Card", "Music Row/Music Toggle").isOn());
    EXPECT_FALSE(Switch("Hint Card", "Row/Hint Image Toggle").isOn());
    EXPECT_TRUE(Switch("Sound Card", "Row/Sound Toggle").isOn());
    EXPECT_FLOAT_EQ(Volume().value(), 0.3f);
    nlohmann::ordered_json music, volume; // what the automation channel's `state` reports
    Column().Find("Music Card/Music Row/Music Toggle")->GetComponent<SetMusicOnOff>()->DescribeState(music);
    Volume().node().GetComponent<SetMusicVolume>()->DescribeState(volume);
    EXPECT_EQ(music["toggle"], false);
    EXPECT_FLOAT_EQ(volume["slider"].get<float>(), 0.3f);
    // Bringing a switch to its stored state must not pass for a change by the player, which would
    // sound the toggle clip.
    EXPECT_EQ(Played("Toggle"), 0);
    EXPECT_FALSE(platform::Prefs::HasKey("Sound"));
    EXPECT_EQ(platform::Prefs::GetInt("MusicVolume"), 30);
}

TEST_F(SettingsSceneTest, TheMusicSwitchStopsTheMusicAtOnceAndRestartsItFromTheTop) {
    Open();
    ASSERT_TRUE(Audio::Get().IsMusicPlaying());
    // The music has already started during Open, so the restart below is measured against this
    // count and not against zero.
    const int starts = Played("", true);
    TapOn(Switch("Music Card", "Music Row/Music Toggle").node());
    EXPECT_FALSE(Audio::Get().IsMusicPlaying());
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(platform::Prefs::GetInt("MusicOn", -1), 0);
    EXPECT_EQ(Played("Toggle"), 1);

    TapOn(Switch("Music Card", "Music Row/Music Toggle").node());
    EXPECT_TRUE(Audio::Get().IsMusicPlaying());
    EXPECT_EQ(Played("", true), starts + 1) << "switching on starts the track anew";
    EXPECT_EQ(platform::Prefs::GetInt("MusicOn", -1), 1);
    EXPECT_EQ(Played("Toggle"), 2);
}

// A percentage loses its fraction when stored: 0.125 is 12.5 percent, is kept as 12, and comes
// back as 0.12. The value 0.125 is exact in binary, so the case does not hang on float rounding.
TEST_F(SettingsSceneTest, TheVolumeSliderStoresWholePercentagesAndReopensWithThem) {
    struct Case {
        float set;
        int stored;
        float shown;
    };
    for (const Case c : {Case{0.7f, 70, 0.7f}, Case{0.125f, 12, 0.12f}}) {
        Open();
        Volume().SetValue(c.set);
        EXPECT_EQ(platform::Prefs::GetInt("MusicVolume", -1), c.stored) << c.set;
        // The expected volume comes from the whole percentage, not from the raw slider position:
        // after setting 0.125 it is the curve at 0.12.
        EXPECT_NEAR(Audio::Get().MusicVolume(), MyMusic::VolumeCurve(c.shown), 1e-5) << "the live volume follows";
        // Going through the menu replaces the slider, so the value read after the next Open is
        // that of a new widget and not of the one just set.
        world.scenes().LoadSceneImmediate("Main Menu");
        world.RunFrames(2);
        Open(0.1);
        EXPECT_FLOAT_EQ(Volume().value(), c.shown) << c.set;
    }

    // A finger drag to the far right end sets full volume.
    const auto corners = Volume().node().GetWorldCorners();
    // The settings screen is still open from the last round of the loop, with the slider at 0.12.
    // The corners give its two ends and, halfway between them, the height for the finger.
    const auto left = platform::Screen::WorldToScreen(corners[0].xy());
    const auto right = platform::Screen::WorldToScreen(corners[2].xy());
    const float y = (left.y + right.y) / 2;
    world.Press(-1, (left.x + right.x) / 2, y);
    // The finger ends 40 beyond the right edge, so the slider also has to clamp: the value stops
    // at 1 and 100 is stored.
    world.DragTo(-1, right.x + 40, y, 8);
    world.Release(-1);
    EXPECT_FLOAT_EQ(Volume().value(), 1.0f);
    EXPECT_EQ(platform::Prefs::GetInt("MusicVolume", -1), 100);
}

// A scene with the play screen's second hint-picture control alone.
void BuildBackgroundSwitchScene(platform::Scene& scene) {
    platform::DeferAwakeScope scope;
    Node& node = scene.CreateRoot("Background Switch");
    node.AddComponent<platform::Toggle>();
    node.AddComponent<SetPuzzleBackgroundOnOff>();
}

// The two controls are never loaded together. What one changes can reach the other only through
// the setting, which each has to read when its scene opens.
TEST_F(SettingsSceneTest, BothHintControlsShowAChangeMadeByTheOther) {
    world.scenes().Register("Background Switch", BuildBackgroundSwitchScene);
    int changes = 0;
    auto subscription = AppSettings::OnShowHintImageChanged.Subscribe([&] { ++changes; });
    Open(0.5);
    ASSERT_TRUE(Switch("Hint Card", "Row/Hint Image Toggle").isOn());
    TapOn(Switch("Hint Card", "Row/Hint Image Toggle").node());
    EXPECT_FALSE(AppSettings::ShowHintImage());
    EXPECT_EQ(changes, 1) << "the board hears of it";

    world.scenes().LoadSceneImmediate("Background Switch");
    world.RunFrames(2);
    auto& other = *world.scenes().ActiveScene().roots().front()->GetComponent<platform::Toggle>();
    EXPECT_FALSE(other.isOn());
    // The toggle is set directly instead of being tapped; its change handler must still run, which
    // shows in the setting and in the second notification.
    other.SetIsOn(true);
    EXPECT_TRUE(AppSettings::ShowHintImage());
    EXPECT_EQ(changes, 2);

    Open(0.1);
    EXPECT_TRUE(Switch("Hint Card", "Row/Hint Image Toggle").isOn());
}

// The switch is kept as a float, 0 for off and 1 for on.
TEST_F(SettingsSceneTest, TheSoundSwitchSilencesEveryEffectAndIsRemembered) {
    Open(0.5);
    TapOn(Switch("Sound Card", "Row/Sound Toggle").node());
    EXPECT_FLOAT_EQ(platform::Prefs::GetFloat("Sound", -1), 0.0f);
    // Taken after the tap, so that records made by the opening and by the switch itself are
    // already in the count.
    const int before = static_cast<int>(Audio::Get().Journal().size());
    // PlayClip reports a muted clip by returning 0, and it must leave no record in the journal
    // either. With the sound back on, the result is positive.
    EXPECT_EQ(MySounds::PlayClip("Button"), 0.0f);
    EXPECT_EQ(static_cast<int>(Audio::Get().Journal().size()), before);

    TapOn(Switch("Sound Card", "Row/Sound Toggle").node());
    EXPECT_FLOAT_EQ(platform::Prefs::GetFloat("Sound", -1), 1.0f);
    EXPECT_GT(MySounds::PlayClip("Button"), 0.0f);
}

// The dates probe the edges: 5 January still counts as Christmas, so that season runs over the
// turn of the year, while 1 November is already past Halloween. On 1 March neither element shows.
TEST_F(SettingsSceneTest, CalendarElementsShowOnlyInTheirSeason) {
    struct Case {
        int month, day;
        bool christmas, halloween;
    };
    for (const Case c : {Case{1, 5, true, false}, Case{3, 1, false, false}, Case{12, 24, true, false},
                         Case{10, 31, false, true}, Case{11, 1, false, false}}) {
        // ShouldHide is asked directly, without a scene, and has to follow the clock at each call.
        platform::WallClock::SetForTests({2026, c.month, c.day, 12, 0, 0});
        EXPECT_EQ(!HideIfNotChristmas::ShouldHide(), c.christmas) << c.month << "-" << c.day;
        EXPECT_EQ(!HideIfNotHalloween::ShouldHide(), c.halloween) << c.month << "-" << c.day;
    }
    platform::WallClock::SetForTests({2026, 3, 1, 12, 0, 0});
    Open(0.1);
    // Find returns the node even while it is switched off, so the test reads its flag instead of
    // expecting it to be missing.
    EXPECT_FALSE(Column().Find("Season Greeting")->activeSelf());
    platform::WallClock::SetForTests({2027, 1, 5, 12, 0, 0});
    Open(0.1);
    EXPECT_TRUE(Column().Find("Season Greeting")->activeSelf());
}

// A toggle scene bound to `value` through a SettingsDialogToggle.
void BuildDialogToggle(platform::Scene& scene, SettingsValues value) {
    AddMusicAndSounds(scene); // the toggle sound comes from the theme
    platform::DeferAwakeScope scope;
    Node& node = scene.CreateRoot("Dialog Toggle");
    node.AddComponent<platform::Toggle>();
    // The value is assigned after the component has been added, so the assignment must stay inside
    // the deferring scope for the component to awake with it.
    node.AddComponent<SettingsDialogToggle>().settingsValue = value;
}

// Each round flips one toggle away from its initial state, which must store the change and sound
// once, giving three toggle sounds in all. KeepPuzzlesAssembled differs: 1 is stored, yet its
// getter still answers false.
TEST_F(SettingsSceneTest, SettingsDialogTogglesFollowTheFixedSettingsAndRejectUnknownOnes) {
    struct Case {
        SettingsValues value;
        bool shown;
    };
    for (const Case c : {Case{SettingsValues::KeepPuzzlesAssembled, false},
                         Case{SettingsValues::BalloonPopAfterPuzzle, true}, Case{SettingsValues::Music, true}}) {
        world.BuildScene([c](platform::Scene& s) { BuildDialogToggle(s, c.value); }, SettingsValuesName(c.value));
        world.RunFrames(2);
        // The toggle is looked for on the first root although AddMusicAndSounds runs before that
        // root is created, so that call must not put a root of its own in front.
        auto& toggle = *world.scenes().ActiveScene().roots().front()->GetComponent<platform::Toggle>();
        EXPECT_EQ(toggle.isOn(), c.shown) << SettingsValuesName(c.value);
        toggle.SetIsOn(!c.shown);
    }
    EXPECT_FALSE(AppSettings::KeepPuzzlesAssembled()) << "stored, but this game keeps no puzzle assembled";
    EXPECT_EQ(platform::Prefs::GetInt("KeepPuzzlesAssembled", -1), 1);
    EXPECT_FALSE(AppSettings::MusicOn());
    EXPECT_EQ(Played("Toggle"), 3);

    // Seven names no setting the component accepts. The toggle itself still flips, but the change
    // must be logged and make no sound, so the count stays at three.
    world.BuildScene([](platform::Scene& s) { BuildDialogToggle(s, static_cast<SettingsValues>(7)); }, "Bad");
    world.RunFrames(2);
    world.scenes().ActiveScene().roots().front()->GetComponent<platform::Toggle>()->SetIsOn(true);
    EXPECT_EQ(world.LogCount("SettingsOnOff: Invalid settingsValue 7"), 2) << "at start and on change";
    EXPECT_EQ(Played("Toggle"), 3);
}

TEST_F(SettingsSceneTest, TheCreditsPageListsEveryPictureTheMusicAndTheFontsAndBackLeavesStepByStep) {
    Open(0.5);
    TapOn(*Column().Find("Credits Button"));
    Node* page = Canvas().Find("Credits Page");
    ASSERT_NE(page, nullptr);
    // A set drops repeats, such as an author with several pictures. The test therefore proves that
    // each text is present, not how often. Lookups with contains need the whole label to match.
    std::set<std::string> texts;
    for (const auto* text : page->GetComponentsInChildren<platform::Text>()) texts.insert(text->text());
    int pictures = 0;
    for (const auto& category : PuzzleLevels::categories())
        for (const auto& puzzle : PuzzleLevels::GetLevelByCategoryName(category.Name)) {
            ++pictures;
            EXPECT_TRUE(texts.contains(puzzle.PellamoName())) << puzzle.id;
            EXPECT_TRUE(texts.contains("Image author: " + puzzle.LicenseInfo->Author)) << puzzle.id;
        }
    EXPECT_GE(pictures, 30);
    EXPECT_TRUE(texts.contains("Licence: GPL-2.0+")) << "pictures without a Creative Commons licence are here too";
    // Searched as part of a label, since the track's title need not be the entire text.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find("Awakening") != std::string::npos; }));
    EXPECT_TRUE(texts.contains("NanumSquareRound"));
    EXPECT_TRUE(texts.contains("Credits"));

    // The first Back removes the page, so Find no longer returns it, and leaves the scene alone.
    // Only the second leaves for the menu, which gets more time because a scene change follows.
    world.PressBack();
    world.RunFrames(2);
    EXPECT_EQ(Canvas().Find("Credits Page"), nullptr);
    EXPECT_EQ(world.scenes().ActiveSceneName(), "Scene Settings");
    world.PressBack();
    world.RunFor(1.5);
    EXPECT_EQ(world.scenes().ActiveSceneName(), "Main Menu");
}

// Every picture title and category name of the credits page is shown whole in every language: a
// long title wraps to a second line (its card grows) rather than run under the licence badge.
TEST_F(SettingsSceneTest, EveryTitleAndCategoryNameShowsWholeOnTheCreditsPageInEveryLanguage) {
    for (const LangCode lang : kAllLangCodes) {
        // Set before Open, so that the screen and the credits page are built in this language.
        MyLang::SetLanguage(lang);
        Open(0.2);
        TapOn(*Column().Find("Credits Button"));
        world.RunFrames(2);
        Node* page = Canvas().Find("Credits Page");
        ASSERT_NE(page, nullptr);
        int checked = 0;
        for (const auto* text : page->GetComponentsInChildren<platform::Text>()) {
            const Node& node = text->node();
            // Other labels may be called "Title" too; only those directly under a "Picture " node
            // are picture titles.
            const bool title = node.name() == "Title" && node.parent()->name().starts_with("Picture ");
            if (!title && !node.name().starts_with("Category ")) continue;
            ++checked;
            const auto box = node.rect();
            const std::string what = LangCodeName(lang) + ": \"" + text->text() + "\"";
            // A wrapping label has a given width, so it is its height that can run over; a label
            // on one line can only grow too wide. Both checks allow half a unit for rounding. The
            // cap on the box height is needed because a growing card would otherwise make any
            // length fit.
            if (text->wrap()) {
                EXPECT_LE(text->preferredHeight(), box.height + 0.5f) << what;
                EXPECT_LE(box.height, 130.0f) << what << " takes more than two lines";
            } else {
                EXPECT_LE(text->preferredWidth(), box.width + 0.5f) << what << " is wider than " << box.width;
            }
        }
        // Guards against a loop that matched nothing. The total is 95 labels in every language, so
        // adding a picture or a category to the page means changing it.
        EXPECT_EQ(checked, 86 + 9) << LangCodeName(lang);
    }
}

// The switch to two columns lies above a width of 1663 and at or below 1920; these cases leave the
// exact limit open.
TEST_F(SettingsSceneTest, TwoColumnsOnlyWhereTwoWideCardsFit) {
    EXPECT_FALSE(SettingsColumnsLayout::TwoColumns(1080));
    EXPECT_FALSE(SettingsColumnsLayout::TwoColumns(1663)); // a 4:3 tablet in landscape
    EXPECT_TRUE(SettingsColumnsLayout::TwoColumns(1920));
    // The size is set before Open so that the layout is made for it. Half of 1920 is the 960 that
    // parts the columns below.
    platform::Screen::SetSize(1920, 1080);
    Open(0.1);
    const auto music = Centre(*Column().Find("Music Card"));
    const auto language = Centre(*Column().Find("Language Card"));
    EXPECT_LT(music.x, 960);
    EXPECT_GT(language.x, 960);
    // Centres are compared, not top edges: two cards with level tops whose heights differ by 160
    // have centres 80 apart, the most that is accepted.
    EXPECT_NEAR(music.y, language.y, 80) << "both columns start at the top";
}

} // namespace
