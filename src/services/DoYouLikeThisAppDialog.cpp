/*
 * Turns the dialog's appearance and its three buttons into stored rating flags and analytics
 * events. The flags go through DoYouLikeThisApp, which saves them at once.
 */
#include "services/DoYouLikeThisAppDialog.h"

#include "services/DoYouLikeThisApp.h"
#include "services/SecondaryAnalytics.h"

namespace pellamo {

void DoYouLikeThisAppDialog::Start() {
    DoYouLikeThisApp::SetUserAskedForRating(true);
    SecondaryAnalytics::LogEvent("DoYouLikeDialog", "Show");
}

void DoYouLikeThisAppDialog::YesPressed() {
    DoYouLikeThisApp::SetUserDislikeTheApp(false);
    SecondaryAnalytics::LogEvent("DoYouLikeDialog", "Button", "Yes");
}

void DoYouLikeThisAppDialog::NoPressed() {
    DoYouLikeThisApp::SetUserDislikeTheApp(true);
    SecondaryAnalytics::LogEvent("DoYouLikeDialog", "Button", "No");
}

// Closing without an answer also clears a dislike stored earlier.
void DoYouLikeThisAppDialog::ClosePressed() {
    DoYouLikeThisApp::SetUserDislikeTheApp(false);
    SecondaryAnalytics::LogEvent("DoYouLikeDialog", "Button", "Close");
}

} // namespace pellamo
