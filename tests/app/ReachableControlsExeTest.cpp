// Controls and dialogs that only show their worth in the real game, reached as a player reaches
// them from the menu: the credit line of a Creative Commons picture opens the parental gate, Back
// closes a house interstitial before it does anything else, the settings screen and its credits
// page end above the banner, a banner that loads on a retry shows at once, and the rating question
// of the third run day waits for the terms to be accepted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/PlayerSession.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::json;

// A returning player: the terms accepted and three puzzles finished, so the banner is due.
constexpr const char* kBannerDuePrefs = R"({"TermsAndPrivacyAccepted": 1, "TotalPuzzleCompleteCount": 3})";

class ReachableControlsExeTest : public ::testing::Test {
protected:
    std::filesystem::path Data() { return world.dataFolder() / "data"; }
    std::string Log() {
        std::ifstream in(world.dataFolder() / "data-err.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WritePrefs(const char* json) {
        std::filesystem::create_directories(Data());
        std::ofstream(Data() / "prefs.json") << json;
    }
    /// The dialogs on screen, by name.
    static std::vector<std::string> Dialogs(PlayerSession& game) {
        std::vector<std::string> names;
        const Json state = game.State();
        for (const Json& d : state["dialogs"]) names.push_back(d["name"]);
        return names;
    }
    /// The first active node whose path ends with `tail` (null JSON when none).
    static Json EndingWith(PlayerSession& game, const std::string& tail) {
        return game.Find([&](const Json& n) {
            const std::string path = n["path"];
            return path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
        });
    }
    static double Bottom(const Json& node) { return node["rect"][1].get<double>() + node["rect"][3].get<double>(); }
    /// Polls until the banner is on screen (false after `seconds`).
    static bool WaitForBanner(PlayerSession& game, double seconds) {
        for (double t = 0; t < seconds; t += 0.5) {
            if (game.State()["ads"]["banner"] == true) return true;
            game.Wait(0.5);
        }
        return false;
    }
    /// Waits until the finished board offers its large buttons; answers the Next button.
    static Json WaitForNextButton(PlayerSession& game) {
        for (int i = 0; i < 80; ++i) {
            const Json next = game.Named("Next Button");
            if (next.is_object() && next["rect"][2].get<double>() > 100) return next;
            game.Wait(0.5);
        }
        return nullptr;
    }

    TestWorld world;
};

TEST_F(ReachableControlsExeTest, ATapOnTheCreditLineOfACreativeCommonsPictureOpensTheParentalGate) {
    PlayerSession game(Data());
    ASSERT_TRUE(game.Running());
    game.AcceptTerms();
    game.OpenCategory("Animals");
    // "Nuthatch on a Tree" is CC BY-SA 3.0; its credit badge shows once it is finished.
    game.PlayTile(game.Tile([](const Json& t) { return t["id"] == "3746fb0b-46d9-41ed-9f24-7b104e888724"; }), 4);
    EXPECT_GT(game.SolveBoard(), 0);
    ASSERT_TRUE(WaitForNextButton(game).is_object()) << "the puzzle did not finish";
    const Json badge = game.Named("Cc Panel");
    ASSERT_TRUE(badge.is_object()) << "no credit badge on a Creative Commons picture";
    game.Tap(badge, 0.5);
    const Json line = game.Named("Cc Label");
    ASSERT_TRUE(line.is_object()) << "the badge did not show the credit line";
    EXPECT_EQ(Dialogs(game), std::vector<std::string>{});
    game.Tap(line, 1.0);
    EXPECT_EQ(Dialogs(game), std::vector<std::string>{"ParentalGate"});
    EXPECT_TRUE(game.Named("Cc Label").is_null()) << "the credit line stays after its tap";
}

TEST_F(ReachableControlsExeTest, BackClosesAHouseInterstitialAndStaysOnTheBoard) {
    {
        PlayerSession first(Data(), {"--today", "2026-03-01"});
        first.AcceptTerms();
        ASSERT_EQ(first.Command("quit")["quit"], true);
        ASSERT_EQ(first.Finish(), 0);
    }
    // Run day 2: interstitials are due once 30 s and 24 placed pieces passed since the last one.
    PlayerSession game(Data(), {"--today", "2026-03-02"});
    game.Wait(5); // the adverts start 3 s after the menu
    game.OpenCategory("Animals");
    game.PlayTile(game.Tile([](const Json& t) { return t["category"] == false; }), 5); // loads one
    EXPECT_GT(game.SolveBoard(), 0);
    game.Wait(30);
    const Json next = WaitForNextButton(game);
    ASSERT_TRUE(next.is_object()) << "the puzzle did not finish";
    game.Tap(next, 2.0);
    Json state = game.State();
    ASSERT_EQ(state["ads"]["interstitialShowing"], true) << state["ads"].dump() << Log();
    ASSERT_EQ(state["scene"], "Scene Play");

    game.Command("key back");
    game.Wait(1);
    state = game.State();
    EXPECT_EQ(state["ads"]["interstitialShowing"], false);
    EXPECT_EQ(state["scene"], "Scene Play") << "Back went past the interstitial";
    // The next Back is the board's own again: it leaves for the menu.
    game.Command("key back");
    EXPECT_TRUE(game.WaitForScene("Main Menu"));
    EXPECT_EQ(game.Command("quit")["quit"], true);
    EXPECT_EQ(game.Finish(), 0);
}

TEST_F(ReachableControlsExeTest, TheSettingsScreenAndItsCreditsPageEndAboveTheBanner) {
    WritePrefs(kBannerDuePrefs);
    PlayerSession game(Data());
    ASSERT_TRUE(WaitForBanner(game, 8)) << Log();
    game.Tap(game.Named("Button Settings"), 2.0);
    ASSERT_EQ(game.Scene(), "Scene Settings");
    const Json banner = EndingWith(game, "House Banner/Banner");
    ASSERT_TRUE(banner.is_object());
    const double bannerTop = banner["rect"][1].get<double>();
    ASSERT_GT(bannerTop, 1000.0);
    const Json list = EndingWith(game, "/Scroll View");
    ASSERT_TRUE(list.is_object());
    EXPECT_LE(Bottom(list), bannerTop + 1.0) << "the banner covers the settings list";

    game.Tap(game.Named("Credits Button"), 1.0);
    const Json credits = EndingWith(game, "/Credits Page/Scroll View");
    ASSERT_TRUE(credits.is_object()) << "the credits page did not open";
    EXPECT_LE(Bottom(credits), bannerTop + 1.0) << "the banner covers the credits";
}

TEST_F(ReachableControlsExeTest, ABannerThatLoadsOnARetryShowsAtOnce) {
    WritePrefs(kBannerDuePrefs);
    PlayerSession game(Data());
    ASSERT_EQ(game.Command("adfill off")["ok"], true);
    game.Wait(5);
    ASSERT_EQ(game.State()["ads"]["banner"], false);
    ASSERT_NE(Log().find("HouseAds: banner failed to load: no fill"), std::string::npos);
    const double barBottom = Bottom(game.Named("Large Buttons"));

    ASSERT_EQ(game.Command("adfill on")["ok"], true);
    game.Wait(11); // the next try comes 10 s after the failure
    ASSERT_EQ(game.Scene(), "Main Menu");
    EXPECT_EQ(game.State()["ads"]["banner"], true) << "the loaded banner stays hidden";
    const Json banner = EndingWith(game, "House Banner/Banner");
    ASSERT_TRUE(banner.is_object());
    EXPECT_LE(Bottom(game.Named("Large Buttons")), banner["rect"][1].get<double>() + 1.0);
    EXPECT_LT(Bottom(game.Named("Large Buttons")), barBottom) << "the menu did not make room for the banner";
}

TEST_F(ReachableControlsExeTest, OnTheThirdRunDayTheRatingQuestionWaitsForTheTerms) {
    // A player who opened the game on two days and never accepted the terms.
    for (const char* day : {"2026-03-01", "2026-03-02"}) {
        PlayerSession visit(Data(), {"--today", day});
        visit.Wait(2);
        ASSERT_EQ(Dialogs(visit), std::vector<std::string>{"TermsAndPrivacyDialog"}) << day;
        ASSERT_EQ(visit.Command("quit")["quit"], true);
        ASSERT_EQ(visit.Finish(), 0);
    }
    PlayerSession game(Data(), {"--today", "2026-03-03"});
    game.Wait(3);
    EXPECT_EQ(Dialogs(game), std::vector<std::string>{"TermsAndPrivacyDialog"}) << "two dialogs at once";
    game.Tap(game.Named("Accept Button"), 2.0);
    EXPECT_EQ(Dialogs(game), std::vector<std::string>{"RateThisGameStars"}) << "no rating question after the terms";
    EXPECT_EQ(game.Command("quit")["quit"], true);
    EXPECT_EQ(game.Finish(), 0);
}

} // namespace
