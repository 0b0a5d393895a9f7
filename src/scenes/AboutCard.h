#pragma once
// The settings screen's "About the game" card: the privacy policy and the terms (shown on an
// in-game page), the consent's privacy options when the consent flow requires an entry to them,
// "Rate us" with its rate badge when the store page is set and the rating rules keep the button,
// and the support mail when it is set. Rows that have nowhere to go are left out.

namespace platform {
class Node;
}

namespace pellamo {

/// Builds the card in `column` (its height fits the rows it shows); pages, popups and the
/// parental gate open over `canvas`.
platform::Node& BuildAboutCard(platform::Node& column, platform::Node& canvas);

} // namespace pellamo
