#pragma once
// The difficulty screen's best-time badge: a rounded pill in the preview picture's top-left
// corner with a trophy and "Best: 03:12", shown while the puzzle has a best time at the size the
// screen shows.

namespace platform {
class Node;
}

namespace pellamo {

/// Builds the badge inside `picture` (the preview's picture element) and answers its node.
platform::Node& BuildBestTimeBadge(platform::Node& picture);

} // namespace pellamo
