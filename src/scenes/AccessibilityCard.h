#pragma once
// The settings screen's accessibility card: tap to move pieces, reduced motion, high contrast
// and the text size.

namespace platform {
class Node;
}

namespace pellamo {

/// Builds the card in `column`.
platform::Node& BuildAccessibilityCard(platform::Node& column);

} // namespace pellamo
