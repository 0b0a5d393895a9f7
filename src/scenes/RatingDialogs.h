#pragma once
// Scene data of the rating flow: the star dialog, the store-review and feedback popups it leads
// to, the like/dislike question and the start-up question's object. An action whose outside
// address is unset (the store page, the support mail) shows no button to a dead link.

namespace platform {
class Node;
}

namespace pellamo {

class MyPopup;
class MyPopupOpener;

/// The object under `canvas` that asks for a rating at start (DoYouLikeThisApp) and the openers
/// of the star, review and feedback popups; answers the star dialog's opener.
MyPopupOpener& BuildRatingFlow(platform::Node& canvas);
/// The like/dislike question popup under `parent`.
MyPopup& LikeDialogPopupTemplate(platform::Node& parent);

} // namespace pellamo
