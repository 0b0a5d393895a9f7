#pragma once
// The credits page of the settings screen: every picture of the catalogue by category (title,
// author, licence, link; pictures without a Creative Commons licence get no credit panel in
// play, so this is where they are credited), the music and the fonts, in a scrolling list.

namespace platform {
class Node;
}

namespace pellamo {

/// Builds the page ("Credits Page") over everything under `canvas` and answers it. Its back
/// button and Back close it again.
platform::Node& OpenCreditsPage(platform::Node& canvas);

} // namespace pellamo
