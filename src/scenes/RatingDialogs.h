#pragma once
// Scene data of the rating flow: the star dialog, the store-review and feedback popups it leads
// to, the like/dislike question, the start-up question's object and a rate button with its badge.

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
/// A "Rate us" button under `parent` with its rate badge; it hides itself for players who did not
/// like the game and opens the star dialog through `stars`. For the settings screen.
platform::Node& BuildRateButton(platform::Node& parent, MyPopupOpener& stars);

} // namespace pellamo
