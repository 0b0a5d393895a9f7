/*
 * Exercises the settings facade against a throwaway data folder: defaults, rounding, change
 * events, caching, restarts and stored values outside the offered range. A value passes from a
 * setter to the Prefs store and back through a getter that caches what it first read. Several
 * tests therefore write to Prefs directly, which goes round the cache, and call Restart to make
 * the next getter read the store again. The fixture counts raised events, so the tests can tell a
 * real change from a repeated write.
 */
#include <gtest/gtest.h>

#include "catalogue/AppSettings.h"
#include "platform/io/Prefs.h"
#include "platform/io/TempDataFolder.h"

using pellamo::AppSettings;
using pellamo::PuzzleComplexities;
using platform::Prefs;

namespace {

class AppSettingsTest : public testio::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // The handlers capture this and only count, so a test can compare totals before and after
        // a write.
        complexitySub = AppSettings::OnComplexityChanged.Subscribe([this] { ++complexityEvents; });
        hintSub = AppSettings::OnShowHintImageChanged.Subscribe([this] { ++hintEvents; });
    }
    int complexityEvents = 0;
    int hintEvents = 0;
    // Declared after the counters, so the subscriptions are destroyed before the integers their
    // handlers write to.
    platform::Subscription complexitySub;
    platform::Subscription hintSub;
};

TEST_F(AppSettingsTest, FreshStoreGivesTheDefaults) {
    EXPECT_EQ(AppSettings::PuzzlePiecesPerSide(), 6);
    EXPECT_EQ(AppSettings::PuzzleComplexity(), PuzzleComplexities::puzzle_3x3);
    EXPECT_TRUE(AppSettings::ShowHintImage());
    EXPECT_TRUE(AppSettings::MusicOn());
    EXPECT_FLOAT_EQ(AppSettings::MusicVolume(), 0.5f);
    EXPECT_FALSE(AppSettings::KeepPuzzlesAssembled());
    EXPECT_TRUE(AppSettings::BalloonPopAfterPuzzle());
    EXPECT_FALSE(AppSettings::IsDebugTestDevice());
    EXPECT_FALSE(Prefs::HasKey("PuzzlePiecesPerSide")); // reading stores nothing
}

TEST_F(AppSettingsTest, WritesAreOnDiskAtOnceAndSurviveARestart) {
    // Each value here differs from its default (8 against 6, 5x5 against 3x3, and so on), so a
    // lost write would show up as the default after the restart.
    AppSettings::SetPuzzlePiecesPerSide(8);
    AppSettings::SetPuzzleComplexity(PuzzleComplexities::puzzle_5x5);
    AppSettings::SetShowHintImage(false);
    AppSettings::SetMusicOn(false);
    AppSettings::SetMusicVolume(0.3f);
    AppSettings::SetIsDebugTestDevice(true);
    Restart(); // no explicit Save: every write flushes
    EXPECT_EQ(AppSettings::PuzzlePiecesPerSide(), 8);
    EXPECT_EQ(AppSettings::PuzzleComplexity(), PuzzleComplexities::puzzle_5x5);
    EXPECT_FALSE(AppSettings::ShowHintImage());
    EXPECT_FALSE(AppSettings::MusicOn());
    EXPECT_FLOAT_EQ(AppSettings::MusicVolume(), 0.3f);
    EXPECT_TRUE(AppSettings::IsDebugTestDevice());
}

// The volume is clamped to 0..1 and stored as a whole percentage. Halves go to the even neighbour:
// 0.125 gives 12.5 and stores 12, while 0.375 gives 37.5 and stores 38. Reading divides by 100, so
// 0.125 comes back as 0.12.
TEST_F(AppSettingsTest, MusicVolumeRoundsHalvesToEven) {
    const std::pair<float, int> cases[] = {{0.125f, 12}, {0.375f, 38}, {0.5f, 50}, {0.005f, 0},
                                           {1.0f, 100},  {1.7f, 100},  {-0.2f, 0}};
    for (const auto& [volume, stored] : cases) {
        SCOPED_TRACE(volume);
        AppSettings::SetMusicVolume(volume);
        // The fallback -1 is no valid percentage, so a missing key cannot pass for a stored 0.
        EXPECT_EQ(Prefs::GetInt("MusicVolume", -1), stored);
        EXPECT_FLOAT_EQ(AppSettings::MusicVolume(), static_cast<float>(stored) / 100.0f);
    }
}

TEST_F(AppSettingsTest, ComplexityEventOnlyWhenTheValueChanges) {
    AppSettings::SetPuzzlePiecesPerSide(6); // empty cache: always stores and raises
    AppSettings::SetPuzzlePiecesPerSide(6);
    EXPECT_EQ(complexityEvents, 1);

    Restart();
    complexitySub = AppSettings::OnComplexityChanged.Subscribe([this] { ++complexityEvents; });
    complexityEvents = 0;
    // This read fills the cache with the stored 6, so the two writes of 6 that follow count as no
    // change. Without it, the first write would meet an empty cache and raise the event, as at the
    // top of the test.
    EXPECT_EQ(AppSettings::PuzzlePiecesPerSide(), 6);
    AppSettings::SetPuzzlePiecesPerSide(6);
    AppSettings::SetPuzzlePiecesPerSide(6);
    EXPECT_EQ(complexityEvents, 0);
    AppSettings::SetPuzzlePiecesPerSide(4);
    EXPECT_EQ(complexityEvents, 1);

    // The grid complexity raises the same event as the piece count. Unlike the piece count,
    // writing its default without a prior read raises nothing, so the total stays at 1 until 4x4
    // is set.
    AppSettings::SetPuzzleComplexity(PuzzleComplexities::puzzle_3x3); // the default: no change
    EXPECT_EQ(complexityEvents, 1);
    AppSettings::SetPuzzleComplexity(PuzzleComplexities::puzzle_4x4);
    AppSettings::SetPuzzleComplexity(PuzzleComplexities::puzzle_4x4);
    EXPECT_EQ(complexityEvents, 2);
}

TEST_F(AppSettingsTest, HintEventOnFirstWriteAndOnChanges) {
    // True is already the default, yet the first write raises the event because nothing has been
    // read or written before it.
    AppSettings::SetShowHintImage(true);
    EXPECT_EQ(hintEvents, 1);
    AppSettings::SetShowHintImage(true);
    EXPECT_EQ(hintEvents, 1);
    AppSettings::SetShowHintImage(false);
    EXPECT_EQ(hintEvents, 2);
    AppSettings::SetMusicOn(false); // other settings raise nothing
    AppSettings::SetMusicVolume(0.1f);
    EXPECT_EQ(hintEvents + complexityEvents, 2);
}

TEST_F(AppSettingsTest, FixedValuesIgnoreTheStoreButWritesStillStore) {
    AppSettings::SetKeepPuzzlesAssembled(true);
    AppSettings::SetBalloonPopAfterPuzzle(false);
    EXPECT_FALSE(AppSettings::KeepPuzzlesAssembled());
    EXPECT_TRUE(AppSettings::BalloonPopAfterPuzzle());
    // The getters return constants, so the store is read directly to show that 1 and 0 were
    // written.
    EXPECT_EQ(Prefs::GetInt("KeepPuzzlesAssembled", -1), 1);
    EXPECT_EQ(Prefs::GetInt("BalloonPopAfterPuzzle", -1), 0);
}

TEST_F(AppSettingsTest, StoredValuesAreReadOnceAndCached) {
    Prefs::SetInt("ShowHintImage", 7); // any non-zero integer is true
    Prefs::SetInt("MusicOn", 0);
    EXPECT_TRUE(AppSettings::ShowHintImage());
    EXPECT_FALSE(AppSettings::MusicOn());
    Prefs::SetInt("MusicOn", 1); // behind the cache: not seen until the next start
    EXPECT_FALSE(AppSettings::MusicOn());
}

TEST_F(AppSettingsTest, EverySizeReadIsOfferedAndSizesNotOfferedAreNotTaken) {
    // Sizes earlier builds stored read as the nearest offered one (the smaller of two as near);
    // values no build stored read as the default.
    const std::pair<int, int> cases[] = {{50, 30}, {64, 30}, {31, 30}, {9, 8}, {11, 10}, {2, 4},
                                         {25, 25}, {0, 6},   {-3, 6},  {1, 6}, {65, 6},  {100000, 6}};
    for (const auto& [stored, read] : cases) {
        SCOPED_TRACE(stored);
        // Each case needs an empty cache, and the log is cleared so that the counts below belong
        // to this case alone.
        Restart();
        log.Clear();
        Prefs::SetInt("PuzzlePiecesPerSide", stored);
        EXPECT_EQ(AppSettings::PuzzlePiecesPerSide(), read);
        EXPECT_EQ(AppSettings::PuzzlePiecesPerSide(), read);
        // Two reads give at most one message, because the replacement value is cached by the
        // first. A size that is offered, such as 25, logs nothing.
        EXPECT_EQ(log.Count("is not offered; using"), stored == read ? 0 : 1);
        if (stored != read) {
            EXPECT_EQ(log.Count("AppSettings: stored pieces per side " + std::to_string(stored) +
                                " is not offered; using " + std::to_string(read)),
                      1);
        }
        // Writing the same size back must not alter the result: 50 is refused and leaves 30, while
        // 25 is accepted and is already current.
        AppSettings::SetPuzzlePiecesPerSide(stored);
        EXPECT_EQ(AppSettings::PuzzlePiecesPerSide(), read);
    }
    for (const int bad : {50, 9, 2, 0}) {
        SCOPED_TRACE(bad);
        // The sizes put into Prefs by the loop above were not saved, so the restart drops them and
        // the key is absent before the refused write.
        Restart();
        AppSettings::SetPuzzlePiecesPerSide(bad);
        EXPECT_FALSE(Prefs::HasKey("PuzzlePiecesPerSide")); // the refused write stores nothing
        EXPECT_EQ(AppSettings::PuzzlePiecesPerSide(), 6);
    }
    EXPECT_EQ(complexityEvents, 0);
    EXPECT_TRUE(log.Contains("AppSettings: pieces per side not offered: 50; ignored"));
    Prefs::SetInt("PuzzleComplexity", 9);
    EXPECT_EQ(AppSettings::PuzzleComplexity(), PuzzleComplexities::puzzle_3x3);
}

TEST_F(AppSettingsTest, TableColourIsStoredRaisesItsEventOnceAndRefusesColoursNotOffered) {
    int events = 0;
    const auto sub = AppSettings::OnTableColorChanged.Subscribe([&] { ++events; });
    EXPECT_EQ(AppSettings::TableColor(), 0);
    AppSettings::SetTableColor(5);
    AppSettings::SetTableColor(5);
    EXPECT_EQ(events, 1);
    // Valid indices run from 0 to kTableColorCount - 1, so the count itself is the first refused
    // value above the range.
    for (int bad : {-1, AppSettings::kTableColorCount, 99}) AppSettings::SetTableColor(bad);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(log.Contains("AppSettings.SetTableColor: 99 is not offered; ignored"));
    Restart();
    EXPECT_EQ(AppSettings::TableColor(), 5) << "the choice is remembered";
    Prefs::SetInt("TableColor", 42); // a damaged store
    // A direct Prefs write needs its own Save to survive the restart, and the restart is needed
    // because 5 is still cached.
    Prefs::Save();
    Restart();
    EXPECT_EQ(AppSettings::TableColor(), 0);
    EXPECT_TRUE(log.Contains("AppSettings: stored TableColor 42 is not offered; using 0"));
}

} // namespace
