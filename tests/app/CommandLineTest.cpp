// The game's flags, including a scene name split into words by make.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using pellamo::CommandLine;

namespace {

// Hands CommandLine::Parse lists of words, with no program name in front, and checks the options
// it fills in. A good list gives a result that tests true and is read through a pointer-like
// handle; a bad one gives an empty result and puts a reason into the caller's error string. The
// tests that expect success assert the result before reading it where they look at several fields,
// so a refusal prints its reason instead of reading an empty value.
TEST(CommandLineTest, ReadsEveryFlag) {
    std::string error;
    // Flags that stand alone are mixed with flags that take the next word, so one read as the
    // wrong kind would shift what follows. The language is given as "KO" and still comes out as
    // LangCode::ko.
    const auto o = CommandLine::Parse({"--headless",
                                       "--control",
                                       "--seed",
                                       "42",
                                       "--data-dir",
                                       "/tmp/d",
                                       "--assets",
                                       "a",
                                       "--window",
                                       "800x600",
                                       "--fullscreen",
                                       "--lang",
                                       "KO",
                                       "--scene",
                                       "Scene Play",
                                       "--remote-config",
                                       "http://127.0.0.1:8000/config.json",
                                       "--analytics-endpoint",
                                       "https://collector.example:4318",
                                       "--today",
                                       "2028-02-29",
                                       "--renderer",
                                       "gpu"},
                                      error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless && o->control && o->fullscreen);
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->assetsDir, "a");
    EXPECT_EQ(o->window, (platform::WindowSize{800, 600}));
    EXPECT_EQ(o->scene, "Scene Play");
    EXPECT_EQ(o->language, pellamo::LangCode::ko);
    EXPECT_EQ(o->remoteConfig, "http://127.0.0.1:8000/config.json");
    EXPECT_EQ(o->analyticsEndpoint, "https://collector.example:4318");
    EXPECT_EQ(o->renderer, "gpu");
    // The date is optional within the options, so it is checked before it is read. Both sides
    // become day numbers, which leaves any time of day out of the comparison.
    ASSERT_TRUE(o->today);
    EXPECT_EQ(platform::WallClock::DaysFromEpoch(*o->today), platform::WallClock::DaysFromEpoch({2028, 2, 29}));
}

TEST(CommandLineTest, ImportTakesThePhotoPathWholeSpacesAndAll) {
    std::string error;
    const auto o = CommandLine::Parse({"--headless", "--import", "/tmp/Holiday photo.jpg"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->importFile, "/tmp/Holiday photo.jpg");
    // An empty list is valid, and an import that was not asked for shows as an empty path.
    EXPECT_EQ(CommandLine::Parse({}, error)->importFile, "");
}

TEST(CommandLineTest, JoinsASplitSceneNameUntilTheNextFlag) {
    std::string error;
    const auto o = CommandLine::Parse({"--scene", "Scene", "Select", "Dificulty", "--headless"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->scene, "Scene Select Dificulty");
    EXPECT_TRUE(o->headless);
}

TEST(CommandLineTest, BadArgumentsAreRefusedWithAReason) {
    // Each row breaks one rule: a value is missing or is itself a flag, a number has a sign or
    // trailing letters, a size has a zero side, a date does not exist or lacks its padding, or an
    // address has a scheme that is not accepted.
    const std::vector<std::vector<std::string>> bad = {
        {"--seed"},
        {"--seed", "-1"},
        {"--seed", "12x"},
        {"--window", "800"},
        {"--window", "0x600"},
        {"--scene"},
        {"--scene", "--headless"},
        {"--data-dir"},
        {"--frobnicate"},
        {"stray"},
        {"--lang"},
        {"--import"},
        {"--import", "--headless"},
        {"--lang", "uk"},
        {"--remote-config"},
        {"--remote-config", "ftp://host/doc"},
        {"--analytics-endpoint", "collector:4318"},
        {"--today"},
        {"--today", "2027-02-29"}, // not a leap year
        {"--today", "2026-13-01"},
        {"--today", "2026-1-5"},
        {"--today", "1969-12-31"},
        {"--today", "yesterday"},
        {"--renderer"},
        {"--renderer", "vulkan"},
        {"--online"},
        {"--online", "http://play.example.org"}, // plain http off this machine
        {"--online", "https://a.example,ftp://b.example"},
    };
    for (const auto& args : bad) {
        // A new string for each row, so a reason left by an earlier row cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_TRUE(CommandLine::Parse({"--help"}, error)->help);
    EXPECT_NE(CommandLine::Usage().find("--scene NAME"), std::string::npos);
}

} // namespace
