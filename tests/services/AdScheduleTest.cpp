// The advert schedule: the interstitial's strict time and piece thresholds, the first run day,
// the banner from the third completed puzzle, remote values switching adverts off, nothing before
// the terms and the consent, failed fills, and the banner strip's size.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Screen.h"
#include "platform/sdk/ConsentController.h"
#include "services/AdFixture.h"
#include "services/TermsAndPrivacyDialog.h"

namespace pellamo::testing {
namespace {

// Checks when adverts may load and show by posting game notifications to the scheduler and reading
// the result from the house advert provider, the log and the banner strip. A test sets the run
// day, remote values or terms first, then builds the scheduler and lets time run until the
// provider has initialised. Loading takes simulated time too, so a notification that asks for an
// advert is followed by a wait. The counters and preferences behind the thresholds are shared
// state, which the tests set directly to reach a limit.
class AdScheduleTest : public AdFixture {};

// `seconds` is the time since the last reset, `pieces` the number placed since then, and `shown`
// whether the next play must bring an interstitial.
struct DueCase {
    double seconds;
    int pieces;
    bool shown;
};

TEST_F(AdScheduleTest, AnInterstitialNeedsMoreThanThirtySecondsAndTwentyFourPieces) {
    // The time limit is strict and the piece limit is not: exactly 30 s with 24 pieces is refused,
    // a sixtieth of a second more with 23 is refused, and the same time with 24 is shown.
    const DueCase cases[] = {
        {30.0, 24, false}, {30.0 + 1.0 / 60, 23, false}, {30.0 + 1.0 / 60, 24, true}, {95.0, 40, true}};
    StartAds();
    Post(AdNotification::BeforePlayPuzzle); // nothing loaded yet: only a load starts
    EXPECT_EQ(HouseAdProvider::ShownCount(), 0);
    world.RunFor(AdFixture::kLoad + 0.1);
    int shown = 0;
    for (const DueCase& c : cases) {
        // With an advert ready in every round, a refusal can only come from the thresholds.
        ASSERT_TRUE(MyAdManager::IsLoadedInterstitial());
        // A refused round does not reset the counter: without this line the first round's 24
        // pieces and the second's 23 would make 47 and pass the limit.
        AdManPellamo::counters().placedPuzzlePartsCount = 0;
        Post(AdNotification::PuzzlePartHome, c.pieces);
        // No time may run between this and the notification below, or the exact 30.0 s case would
        // go over the limit.
        SetSecondsSinceReset(c.seconds);
        Post(AdNotification::BeforePlayPuzzle);
        shown += c.shown;
        EXPECT_EQ(HouseAdProvider::ShownCount(), shown) << c.seconds << " s, " << c.pieces << " pieces";
        EXPECT_EQ(HouseAdProvider::InterstitialShowing(), c.shown);
        if (c.shown) {
            HouseAdProvider::instance()->CloseInterstitial(); // resets the counters, loads the next
            EXPECT_EQ(AdManPellamo::counters().placedPuzzlePartsCount, 0);
            world.RunFor(AdFixture::kLoad + 0.1);
        }
    }
    // The refused and the shown case both log 30s/30s because the text drops the fraction that
    // decided between them.
    EXPECT_TRUE(world.LogContains(
        "* AdMan -> NO ShowInterstitial -> NO ShowInterstitial(), time:30s/30s, placedPuzzlePartsCount:24/24"));
    EXPECT_TRUE(world.LogContains(
        "* AdMan -> ShowInterstitial -> ShowInterstitial(), time:30s/30s, placedPuzzlePartsCount:24/24"));
}

TEST_F(AdScheduleTest, OnTheFirstRunDayNoInterstitialIsLoadedOrShown) {
    // Replaces the run day 2 from SetUp, and has to come before the scheduler is built.
    SetRunDay(1);
    StartAds();
    // 50 pieces and 100 seconds are well past both limits, so only the run day can hold the advert
    // back.
    Post(AdNotification::PuzzlePartHome, 50);
    SetSecondsSinceReset(100.0);
    Post(AdNotification::BeforePlayPuzzle);
    world.RunFor(1.0);
    // Asked a second time because a first request may only start a load; after a second of
    // waiting, an advert would have been ready to show.
    Post(AdNotification::BeforePlayPuzzle);
    EXPECT_FALSE(world.LogContains("MyAdManager.LoadInterstitial()"));
    EXPECT_FALSE(MyAdManager::IsLoadedInterstitial());
    EXPECT_EQ(HouseAdProvider::ShownCount(), 0);
}

TEST_F(AdScheduleTest, TheBannerComesWithTheThirdCompletedPuzzleAndReservesItsStrip) {
    StartAds();
    // Two puzzles are one short of the three needed, so the main menu must bring neither a banner
    // nor a reserved strip.
    Post(AdNotification::PuzzleCompleted, 2);
    Post(AdNotification::MainMenu);
    world.RunFor(1.0);
    EXPECT_FALSE(HouseAdProvider::BannerShowing());
    EXPECT_EQ(BannerAreaSpacer::CurrentHeight(), 0.0f);
    Post(AdNotification::PuzzleCompleted);
    // Completed puzzles are counted twice: in a preference that holds the total, and in a counter
    // for the session.
    EXPECT_EQ(platform::Prefs::GetInt(AdManPellamo::kTotalPuzzleCompleteCountKey), 3);
    EXPECT_EQ(AdManPellamo::counters().puzzleCompleteCountInSession, 3);
    EXPECT_FALSE(HouseAdProvider::BannerShowing()); // not before the next main menu
    Post(AdNotification::MainMenu);
    world.RunFor(AdFixture::kLoad + 0.1);
    EXPECT_TRUE(HouseAdProvider::BannerShowing());
    EXPECT_GT(BannerAreaSpacer::CurrentHeight(), 0.0f);
    EXPECT_TRUE(world.LogContains("AdMan: IsBannerEnabled == True, puzzleCount: 3/3"));
    MyAdManager::HideBanner();
    EXPECT_FALSE(HouseAdProvider::BannerShowing());
    EXPECT_EQ(BannerAreaSpacer::CurrentHeight(), 0.0f);
}

TEST_F(AdScheduleTest, RemoteValuesOfMinusOneAndZeroSwitchBannerAndInterstitialsOff) {
    Serve(R"({"PuzzlesBeforeFirstBanner": -1, "FirstInterstitialRunday": 0})");
    StartServices(server.Url("/config.json"));
    ASSERT_TRUE(RemoteConfig::IsReady());
    // Ten completed puzzles exceed the default of three, so a missing banner has to come from the
    // remote -1.
    platform::Prefs::SetInt(AdManPellamo::kTotalPuzzleCompleteCountKey, 10);
    SetRunDay(5);
    AdManPellamo& ads = StartAds();
    EXPECT_EQ(ads.PuzzlesBeforeFirstBanner, -1);
    EXPECT_EQ(ads.FirstInterstitialRunday, 0);
    EXPECT_EQ(ads.SecondsBetweenInterstitials, 30); // not supplied: the default stays
    Post(AdNotification::MainMenu);
    Post(AdNotification::BeforePlayPuzzle);
    world.RunFor(1.0);
    EXPECT_FALSE(HouseAdProvider::BannerShowing());
    EXPECT_FALSE(world.LogContains("MyAdManager.LoadInterstitial()"));
}

TEST_F(AdScheduleTest, NothingOfTheAdvertsStartsBeforeTheTermsAndTheConsent) {
    TermsAndPrivacyConsent::SetAccepted(false);
    // Build accepts the terms unless told otherwise, which would undo the line above.
    Build(false);
    platform::Node& dialogNode = platform::Node::CreateRoot("Terms");
    // Starts hidden, so finding it active later proves that the scheduler opened it.
    dialogNode.SetActive(false);
    scheduler->termsDialog = &dialogNode.AddComponent<TermsAndPrivacyDialog>();
    world.RunFor(5.0);
    EXPECT_TRUE(dialogNode.activeSelf()); // the scheduler showed the dialog
    EXPECT_FALSE(MyAdManager::HasProvider());
    // Enough puzzles for a banner, so only the unaccepted terms stand in its way.
    Post(AdNotification::PuzzleCompleted, 3);
    Post(AdNotification::MainMenu);
    EXPECT_FALSE(HouseAdProvider::BannerShowing());

    // Consent that does not allow adverts keeps the provider from initialising.
    platform::ConsentController::SetBehaviour({false, "", false});
    dialogNode.GetComponent<TermsAndPrivacyDialog>()->OnAccept();
    world.RunFor(AdManPellamo::kInitDelay + 1.0);
    EXPECT_FALSE(dialogNode.activeSelf()); // faded out
    // Accepting the terms creates the provider, but initialising it also needs the consent, which
    // was refused.
    EXPECT_TRUE(MyAdManager::HasProvider());
    EXPECT_FALSE(MyAdManager::IsInitialized());
    Post(AdNotification::MainMenu);
    world.RunFor(1.0);
    EXPECT_FALSE(HouseAdProvider::BannerShowing());
}

TEST_F(AdScheduleTest, AcceptedTermsStartTheAdvertsAtOnceAndOnlyOneSchedulerLives) {
    TermsAndPrivacyConsent::SetAccepted(false);
    Build(false);
    platform::Node& dialogNode = platform::Node::CreateRoot("Terms");
    scheduler->termsDialog = &dialogNode.AddComponent<TermsAndPrivacyDialog>();
    world.RunFrames(2);
    // Accepts through the static call, without the dialog's own OnAccept, and the waiting
    // scheduler must notice that too.
    TermsAndPrivacyDialog::SetAccepted(true);
    world.RunFor(AdManPellamo::kInitDelay + 0.3);
    EXPECT_TRUE(MyAdManager::IsInitialized());
    EXPECT_TRUE(world.LogContains("* AdMan.OnNotify(AdsInitialized)"));
    platform::Node& second = platform::Node::CreateRoot("Second Ad Manager");
    second.AddComponent<AdManPellamo>();
    world.RunFrames(1);
    // The first scheduler stays the instance; the one added later must not replace it.
    EXPECT_EQ(AdMan::instance().Get(), scheduler.Get());
}

TEST_F(AdScheduleTest, FailedFillsRetryEveryTenSecondsAndNotificationsWithoutASchedulerAreDropped) {
    AdMan::Notify(AdNotification::PuzzleCompleted);
    EXPECT_TRUE(world.LogContains("AdMan.Notify(PuzzleCompleted) called, but instance is null."));
    // The early notification is dropped, not kept for a scheduler that comes later.
    EXPECT_EQ(platform::Prefs::GetInt(AdManPellamo::kTotalPuzzleCompleteCountKey), 0);

    HouseAdProvider::SetBehaviour({0.1, kLoad, true});
    StartAds();
    Post(AdNotification::BeforePlayPuzzle);
    // The first load fails after kLoad, the retry starts kRetryDelay later and fails after another
    // kLoad. That is kRetryDelay + 0.5 s in all, so this wait covers two failures and no third.
    world.RunFor(HouseAdProvider::kRetryDelay + 1.0);
    EXPECT_EQ(world.LogCount("HouseAds: interstitial failed to load: no fill"), 2);
    EXPECT_FALSE(MyAdManager::ShowInterstitial());
    HouseAdProvider::SetBehaviour({0.1, kLoad, false});
    // No new notification is posted: the retry already pending has to fetch the advert by itself.
    world.RunFor(HouseAdProvider::kRetryDelay);
    EXPECT_TRUE(MyAdManager::IsLoadedInterstitial());
}

TEST_F(AdScheduleTest, ABannerOfNoSizeReservesFifteenPercentOfTheWidthInSurfaceUnits) {
    platform::Screen::SetSize(1080, 2400);
    Build();
    world.RunFrames(2);
    BannerAreaSpacer::UpdateBannerSize(0, 0);
    // In the surface's own units: its scaler blends the width and height ratios half and half.
    const float scale = std::exp2(0.5f * std::log2(2400.0f / 1920.0f));
    // The height ratio is 1.25 and the width ratio 1, so the scale is the square root of 1.25,
    // about 1.118. The strip of about 168 pixels thus becomes about 150.3 units.
    EXPECT_NEAR(BannerAreaSpacer::LastBannerHeightInCanvasUnits(), 1080 * 0.15555f / scale, 0.01f);
    EXPECT_NEAR(BannerAreaSpacer::CurrentHeight(), 168.0f / scale, 0.01f);
    BannerAreaSpacer::UpdateBannerSize(1080, 1000); // too tall: 15 % of the screen height
    // 15 % of 2400 is 360 pixels, or about 322 units, in place of the 1000 asked for.
    EXPECT_NEAR(BannerAreaSpacer::CurrentHeight(), 360.0f / scale, 0.01f);
    BannerAreaSpacer::SetVisible(false);
    EXPECT_EQ(BannerAreaSpacer::CurrentHeight(), 0.0f);
    EXPECT_FALSE(BannerAreaSpacer::WasVisible());
}

} // namespace
} // namespace pellamo::testing
