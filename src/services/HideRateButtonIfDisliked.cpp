/*
 * Deactivates its own node from the stored rating flags; nothing here turns it back on when they
 * change later.
 */
#include "services/HideRateButtonIfDisliked.h"

#include "platform/core/Node.h"
#include "services/DoYouLikeThisApp.h"
#include "services/MyRS.h"

namespace pellamo {

void HideRateButtonIfDisliked::Start() {
    if (MyRS::GetInt("DoYouLikeThisGameRundays", 3) > 0 &&
        (!DoYouLikeThisApp::IsUserAskedForRating() || DoYouLikeThisApp::UserDislikeTheApp()))
        node().SetActive(false);
}

} // namespace pellamo
