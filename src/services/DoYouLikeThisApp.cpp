/*
 * Decides once per process whether to put the rating question and keeps two answers in the
 * preferences. Start checks the remote run day, the stored flag and the current run day, then
 * starts a sequence that waits for the terms, marks the player as asked and, after a delay, opens
 * the popup or makes the native request.
 */
#include "services/DoYouLikeThisApp.h"

#include "catalogue/DaysFromInstall.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"
#include "platform/io/Prefs.h"
#include "services/MyRS.h"
#include "services/RateThisGameStars.h"
#include "services/TermsAndPrivacyDialog.h"
#include "shell/MyPopupOpener.h"

namespace pellamo {
namespace {
bool& FirstInstanceDone() {
    static platform::ProcessLocal<bool> done;
    return *done;
}

void StoreFlag(const char* key, bool value) {
    platform::Prefs::SetInt(key, value ? 1 : 0);
    platform::Prefs::Save();
}
} // namespace

bool DoYouLikeThisApp::IsUserAskedForRating() {
    return platform::Prefs::GetInt("IsAskedForRating", 0) != 0;
}
void DoYouLikeThisApp::SetUserAskedForRating(bool asked) {
    StoreFlag("IsAskedForRating", asked);
}
bool DoYouLikeThisApp::UserDislikeTheApp() {
    return platform::Prefs::GetInt("UserDislikeTheApp", 0) != 0;
}
void DoYouLikeThisApp::SetUserDislikeTheApp(bool dislike) {
    StoreFlag("UserDislikeTheApp", dislike);
}

void DoYouLikeThisApp::Start() {
    if (FirstInstanceDone()) return;
    // Set before the checks below, so an instance they turn away still stops later ones in this
    // process.
    FirstInstanceDone() = true;
    const int rundays = MyRS::GetInt("DoYouLikeThisGameRundays", 3);
    if (rundays < 2 || IsUserAskedForRating()) return;
    // With the default of 3, run days 1 and 2 return here and day 3 or a later one goes on.
    if (DaysFromInstall::GetRunDayCount() < rundays) return;
    StartSequence(AskWhenTermsAccepted(MyRS::GetInt("AskRate_OnStart", 1) == 2));
}

// The player counts as asked only once the question is sure to come, so a player who leaves
// before accepting the terms is asked on a later start.
platform::Sequence DoYouLikeThisApp::AskWhenTermsAccepted(bool native) {
    if (!TermsAndPrivacyDialog::IsAccepted()) {
        auto accepted = platform::WaitUntil(&TermsAndPrivacyDialog::IsAccepted);
        co_await accepted;
    }
    platform::Log::Info("* Ask for Review");
    SetUserAskedForRating(true);
    co_await platform::Seconds(openDialogDelay);
    native ? do_NativeReviewRequest() : OpenDialog();
}

void DoYouLikeThisApp::OpenDialog() {
    // The source is recorded before the popup opens, so it is in place when the dialog appears.
    RateThisGameStars::SetRateRequestSource(RateThisGameStars::RateRequestSource::OnStart);
    if (popupOpener) popupOpener->OpenPopup();
    else platform::Log::Error("DoYouLikeThisApp: no popup opener");
}

void DoYouLikeThisApp::do_NativeReviewRequest() {
    SetUserAskedForRating(true);
    platform::Log::Error("In-app review request is not available on this platform");
}

} // namespace pellamo
