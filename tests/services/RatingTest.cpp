// The rating flow: three stars lead to the feedback popup and four to the store review, the
// start-up question from its run day (and switched off below 2 while an unasked rate button
// still hides), and the rate badge's run-day rule: first on day 3, again 10 days after, at most
// three times, never after the review link.
#include <gtest/gtest.h>

#include "catalogue/DaysFromInstall.h"
#include "platform/io/Prefs.h"
#include "platform/io/WallClock.h"
#include "platform/sdk/RecordingLinkOpener.h"
#include "scenes/AboutCard.h"
#include "scenes/RatingDialogs.h"
#include "services/PellamoDocumentLinkButton.h"
#include "services/DialogFixture.h"
#include "services/DoYouLikeThisApp.h"
#include "services/RateNowSign.h"
#include "services/RateThisGameStars.h"
#include "services/TermsAndPrivacyConsent.h"
#include "shell/MyPopupOpener.h"

namespace pellamo::testing {
namespace {

class RatingTest : public DialogFixture {
protected:
    // The calendar starts on a fixed day, so each step below is a new day. The terms were
    // accepted: the start question waits for them (the real game shows that).
    void SetUp() override {
        day_ = 0;
        NextDay();
        TermsAndPrivacyConsent::SetAccepted(true);
        platform::Prefs::SetString(PellamoDocumentLinkButton::kStorePageUrlKey, "https://store.test/pellamo-jigsaw");
        platform::Prefs::SetString(PellamoDocumentLinkButton::kContactMailKey, "help@pellamo.test");
    }
    void TearDown() override {
        platform::WallClock::ClearForTests();
        DialogFixture::TearDown();
    }
    /// Moves the calendar on until the run-day count is `n` (one new day per count).
    static void GoToRunDay(int n) {
        while (DaysFromInstall::GetRunDayCount() < n) NextDay();
    }
    static void NextDay() {
        ++day_;
        platform::WallClock::SetForTests({2026, 1 + (day_ - 1) / 28, 1 + (day_ - 1) % 28, 12, 0, 0});
    }
    MyPopupOpener& BuildFlow() {
        BuildSurface([this](platform::Node& c) { stars = &BuildRatingFlow(c); });
        return *stars;
    }
    void Rate(int count) {
        TapNode(Named("Star " + std::to_string(count)), 0.4);
        TapNode(Named("Rate Button"), 1.0);
    }

    static inline int day_ = 0;
    platform::Ref<MyPopupOpener> stars;
    platform::RecordingLinkOpener links;
};

TEST_F(RatingTest, ThreeStarsAskForFeedbackAndFourForAStoreReview) {
    struct Case {
        int stars;
        const char* next;
        bool dislike;
        const char* link;
    };
    const Case cases[] = {{3, "Feedback Popup", true, "mailto:"}, {4, "Review Popup", false, "https://"}};
    BuildFlow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        stars->OpenPopup();
        world.RunFor(0.6);
        EXPECT_EQ(Named("Rate Button"), nullptr); // no rating before a star is chosen
        Shot("rating_stars");
        Rate(c.stars);
        EXPECT_EQ(Named("Rate This Game Stars"), nullptr);
        ASSERT_NE(Named(c.next), nullptr);
        Shot(std::string(c.next) == "Review Popup" ? "rating_review" : "rating_feedback");
        EXPECT_EQ(DoYouLikeThisApp::UserDislikeTheApp(), c.dislike);
        EXPECT_TRUE(DoYouLikeThisApp::IsUserAskedForRating());
        TapNode(Named("Action Button"), 1.0);
        ASSERT_FALSE(links.opened().empty());
        EXPECT_EQ(links.opened().back().rfind(c.link, 0), 0u) << links.opened().back();
    }
    EXPECT_TRUE(world.LogContains("RateStars_Button"));
    EXPECT_TRUE(RateNowSign::IsReviewLinkVisited());
}

TEST_F(RatingTest, WithoutTheStorePageOrTheMailThePopupsOfferNoDeadLink) {
    platform::Prefs::DeleteKey(PellamoDocumentLinkButton::kStorePageUrlKey);
    platform::Prefs::DeleteKey(PellamoDocumentLinkButton::kContactMailKey);
    BuildFlow();
    for (int count : {3, 4}) {
        SCOPED_TRACE(count);
        stars->OpenPopup();
        world.RunFor(0.6);
        Rate(count);
        ASSERT_NE(Named(count == 3 ? "Feedback Popup" : "Review Popup"), nullptr);
        EXPECT_EQ(Named("Action Button"), nullptr);
        TapNode(Named("Close Button"), 1.0);
    }
    EXPECT_TRUE(links.opened().empty());
}

TEST_F(RatingTest, BeforeItsRunDayTheStartQuestionWaits) {
    GoToRunDay(2);
    BuildFlow();
    world.RunFor(2.0);
    EXPECT_EQ(Named("Rate This Game Stars"), nullptr);
    EXPECT_FALSE(DoYouLikeThisApp::IsUserAskedForRating());
}

TEST_F(RatingTest, OnItsRunDayTheStartQuestionComesASecondLaterOncePerProcess) {
    GoToRunDay(3);
    BuildFlow();
    world.RunFor(0.5);
    EXPECT_EQ(Named("Rate This Game Stars"), nullptr); // a second after the first frame
    world.RunFor(1.2);
    ASSERT_NE(Named("Rate This Game Stars"), nullptr);
    EXPECT_EQ(world.LogCount("* Ask for Review"), 1);
    EXPECT_TRUE(DoYouLikeThisApp::IsUserAskedForRating());
    Rate(5);
    EXPECT_TRUE(world.LogContains("RateStars_OnStart"));
    // The scene again (a later instance): no second question, even with the answer forgotten.
    platform::Prefs::SetInt("IsAskedForRating", 0);
    BuildFlow();
    world.RunFor(2.0);
    EXPECT_EQ(world.LogCount("* Ask for Review"), 1);
}

TEST_F(RatingTest, BelowTwoRunDaysTheQuestionIsOffButAnUnaskedRateButtonStillHides) {
    Serve(R"({"DoYouLikeThisGameRundays": 1})");
    StartServices(server.Url("/config.json"));
    GoToRunDay(5);
    BuildSurface([this](platform::Node& c) {
        stars = &BuildRatingFlow(c);
        BuildAboutCard(c, c);
    });
    world.RunFor(2.0);
    EXPECT_EQ(Named("Rate This Game Stars"), nullptr);
    EXPECT_FALSE(world.LogContains("* Ask for Review"));
    EXPECT_EQ(Named("Rate Row"), nullptr); // hidden: never asked
}

TEST_F(RatingTest, TheBadgeShowsOnDayThreeThenTenDaysAfterAtMostThreeTimes) {
    platform::Prefs::SetInt("IsAskedForRating", 1); // a player who liked the game keeps the button
    BuildSurface([](platform::Node& c) { BuildAboutCard(c, c); });
    auto& sign = *Named("Rate Row")->GetComponent<RateNowSign>();
    struct Step {
        int runDay;
        bool shown;
    };
    // Each shown badge is then counted by opening the dialog from the button.
    const Step steps[] = {{1, false}, {2, false},  {3, true},  {12, false},
                          {13, true}, {22, false}, {23, true}, {40, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.runDay);
        GoToRunDay(s.runDay);
        sign.EnaDisableRateNowSign();
        world.RunFor(0.5);
        EXPECT_FALSE(sign.IsShown()); // not before its delay
        world.RunFor(0.7);
        EXPECT_EQ(sign.IsShown(), s.shown);
        if (s.shown) {
            if (s.runDay == 3) Shot("rate_button_badge");
            sign.OnReviewDialogShown();
            EXPECT_EQ(RateNowSign::LastRateSignShownRunday(), s.runDay);
        }
    }
    EXPECT_EQ(RateNowSign::RateSignShownCount(), 3);
}

TEST_F(RatingTest, TheLikeQuestionCountsAsAskingAndKeepsTheLastAnswer) {
    platform::Ref<MyPopupOpener> like;
    BuildSurface([&like](platform::Node& c) {
        like = &c.AddChild("Like Opener").AddComponent<MyPopupOpener>();
        like->popupTemplate = LikeDialogPopupTemplate;
    });
    for (const char* button : {"No Button", "Yes Button"}) {
        like->OpenPopup();
        world.RunFor(0.6);
        EXPECT_TRUE(DoYouLikeThisApp::IsUserAskedForRating());
        if (std::string(button) == "No Button") Shot("like_dialog");
        TapNode(Named(button), 1.0);
        EXPECT_EQ(Named("Do You Like This App"), nullptr);
        EXPECT_EQ(DoYouLikeThisApp::UserDislikeTheApp(), std::string(button) == "No Button") << button;
    }
}

TEST_F(RatingTest, AfterTheReviewLinkTheBadgeNeverShowsAndTheVisitIsReported) {
    GoToRunDay(3);
    EXPECT_TRUE(RateNowSign::ShouldShow());
    RateNowSign::OnReviewLinkVisited();
    EXPECT_FALSE(RateNowSign::ShouldShow());
    EXPECT_TRUE(world.LogContains("OnReviewLinkVisited"));
    GoToRunDay(20);
    EXPECT_FALSE(RateNowSign::ShouldShow());
}

} // namespace
} // namespace pellamo::testing
