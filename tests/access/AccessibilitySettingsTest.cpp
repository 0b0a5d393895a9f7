// The accessibility settings: off until chosen, a stored text size the game never offered reads
// as 100 with a log line, and reduced motion (the player's or the system's) shortens what moves.
#include <gtest/gtest.h>

#include "access/AccessibilitySettings.h"
#include "platform/io/Prefs.h"
#include "platform/io/TempDataFolder.h"

using pellamo::AccessibilitySettings;

namespace {

// Adds nothing to its base; it gives the tests their suite name.
class AccessibilitySettingsTest : public testio::DataFolderTest {};

TEST_F(AccessibilitySettingsTest, EverythingIsOffUntilChosenAndAChoiceOutlivesARestart) {
    EXPECT_FALSE(AccessibilitySettings::TapToMove());
    EXPECT_FALSE(AccessibilitySettings::ReducedMotion());
    EXPECT_FALSE(AccessibilitySettings::HighContrast());
    EXPECT_EQ(AccessibilitySettings::TextScale(), 100);
    int changes = 0;
    auto sub = AccessibilitySettings::OnChanged.Subscribe([&] { ++changes; });
    AccessibilitySettings::SetHighContrast(true);
    // Setting the same value again must stay silent: three calls, two events.
    AccessibilitySettings::SetHighContrast(true); // no change, no event
    AccessibilitySettings::SetTextScale(150);
    EXPECT_EQ(changes, 2);
    // The stored keys and integer form are checked directly, because a renamed key would lose
    // choices players have already made.
    EXPECT_EQ(platform::Prefs::GetInt("HighContrast", 0), 1);
    EXPECT_EQ(platform::Prefs::GetInt("TextScale", 0), 150);
    // After the restart the values have to come from storage.
    Restart();
    EXPECT_TRUE(AccessibilitySettings::HighContrast());
    EXPECT_EQ(AccessibilitySettings::TextScale(), 150);
}

TEST_F(AccessibilitySettingsTest, ATextSizeNeverOfferedReadsAs100AndIsNeverStored) {
    // 130 lies between the accepted 100 and 150, so a plain range check would not pass; the others
    // cover zero, a negative and a huge value.
    for (const int stored : {0, 130, -5, 1000}) {
        SCOPED_TRACE(stored);
        Restart();
        // Cleared after the restart, so the count below covers only this value's read.
        log.Clear();
        // Written past the setter, as a bad value already in storage would be.
        platform::Prefs::SetInt("TextScale", stored);
        EXPECT_EQ(AccessibilitySettings::TextScale(), 100);
        EXPECT_EQ(log.Count("stored TextScale " + std::to_string(stored) + " is not offered; using 100"), 1);
        // The setter gets the same value, which must not become the text size this way either.
        AccessibilitySettings::SetTextScale(stored);
        EXPECT_EQ(AccessibilitySettings::TextScale(), 100);
    }
}

TEST_F(AccessibilitySettingsTest, ReducedMotionFromThePlayerOrTheSystemShortensFadesAndStopsFlights) {
    struct Case {
        bool player, system;
    };
    // Either source alone must be enough, so each is tried with the other off.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << c.player << c.system);
        AccessibilitySettings::SetReducedMotion(c.player);
        AccessibilitySettings::SetSystemPrefersReducedMotion(c.system);
        const bool reduced = c.player || c.system;
        EXPECT_EQ(AccessibilitySettings::ReducedMotion(), reduced);
        EXPECT_FLOAT_EQ(AccessibilitySettings::FadeSeconds(0.5f), reduced ? 0.1f : 0.5f);
        // A fade already shorter than 0.1 s keeps its length: reduced motion caps fades at 0.1, it
        // does not set them to it.
        EXPECT_FLOAT_EQ(AccessibilitySettings::FadeSeconds(0.05f), 0.05f);
        // Flights have no such floor and drop to 0.
        EXPECT_FLOAT_EQ(AccessibilitySettings::Flight(0.2f), reduced ? 0.0f : 0.2f);
    }
}

} // namespace
