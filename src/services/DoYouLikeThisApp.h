#pragma once
// DoYouLikeThisApp: asks for a rating once, at start, from the run day the remote settings name
// ("DoYouLikeThisGameRundays", below 2 switches it off). It opens the star dialog a second after
// the first frame, or the store's own review request when "AskRate_OnStart" is 2; while the
// terms wait for acceptance it waits too, one dialog at a time. Only the first instance in the
// process acts. Also keeps whether the player was asked and whether the
// last answer was negative ("IsAskedForRating", "UserDislikeTheApp").

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pellamo {

class MyPopupOpener;

class DoYouLikeThisApp : public platform::Component {
public:
    /// Scene data: seconds from the first frame to the question.
    float openDialogDelay = 1.0f;
    /// Scene data: opens the star dialog.
    platform::Ref<MyPopupOpener> popupOpener;

    /// True once the player was asked for a rating.
    static bool IsUserAskedForRating();
    static void SetUserAskedForRating(bool asked);
    /// True when the player's last answer was negative.
    static bool UserDislikeTheApp();
    static void SetUserDislikeTheApp(bool dislike);

    /// Opens the star dialog as asked at start.
    void OpenDialog();
    /// The store's own review request; a stub here that only logs.
    void do_NativeReviewRequest();

protected:
    void Start() override;

private:
    platform::Sequence AskWhenTermsAccepted(bool native);
};

} // namespace pellamo
