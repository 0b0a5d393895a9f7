/*
 * Runs the star dialog from its opening report to the popup that follows it. The opener may name
 * itself through SetRateRequestSource() beforehand; Start() turns that into the analytics
 * category, which RatingStarsPressed() reports under. Both ways out, rating and closing, record
 * whether the player dislikes the app and then close the dialog's own popup.
 */
#include "services/RateThisGameStars.h"

#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"
#include "services/Analytics.h"
#include "services/AnalyticsParam.h"
#include "services/DoYouLikeThisApp.h"
#include "services/RatingStars.h"
#include "shell/MyPopup.h"
#include "shell/MyPopupOpener.h"

namespace pellamo {
namespace {
RateThisGameStars::RateRequestSource& Source() {
    static platform::ProcessLocal<RateThisGameStars::RateRequestSource> source{
        RateThisGameStars::RateRequestSource::Button};
    return *source;
}
} // namespace

RateThisGameStars::RateRequestSource RateThisGameStars::rateRequestSource() {
    return Source();
}
void RateThisGameStars::SetRateRequestSource(RateRequestSource source) {
    Source() = source;
}

void RateThisGameStars::Start() {
    eventCategory_ = std::string("RateStars_") + (Source() == RateRequestSource::OnStart ? "OnStart" : "Button");
    // Reset only after the category was built, so a later dialog whose opener sets no source
    // reports as "Button" and does not inherit "OnStart".
    Source() = RateRequestSource::Button;
    DoYouLikeThisApp::SetUserAskedForRating(true);
    Analytics::LogEvent("RateThisGameStars", "Show", "ShowDialog");
}

void RateThisGameStars::RatingStarsPressed() {
    if (!ratingStars) {
        platform::Log::Error("ratingStars == NULL");
        return;
    }
    const int stars = ratingStars->StarCount;
    Analytics::LogEvent("RateThisGameStars", "Show", "StarsSelected");
    // The count is sent twice, as text and as a number.
    Analytics::LogEvent(eventCategory_, {AnalyticsParam("StarCountStr", std::to_string(stars)),
                                         AnalyticsParam("StarCountInt", static_cast<int64_t>(stars))});
    const bool likes = stars > 3;
    DoYouLikeThisApp::SetUserDislikeTheApp(!likes);
    CloseOwnPopup();
    // Picks by reference one of the two openers: 4 stars take reviewDialog, 3 take feedbackDialog.
    // An opener left unset in the scene just ends the dialog.
    if (auto& next = likes ? reviewDialog : feedbackDialog) next->OpenPopup("False", nullptr);
}

void RateThisGameStars::ClosePressed() {
    DoYouLikeThisApp::SetUserDislikeTheApp(false);
    Analytics::LogEvent("RateThisGameStars", "Show", "CloseButton");
    CloseOwnPopup();
}

void RateThisGameStars::CloseOwnPopup() {
    if (auto* popup = GetComponent<MyPopup>()) popup->Close();
}

} // namespace pellamo
