#pragma once
// RatingStar: one star of a RatingStars row; its filled face shows when chosen.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Node;
}

namespace pellamo {

class RatingStars;

class RatingStar : public platform::Component {
public:
    /// Scene data: the filled face shown while the star is chosen, and its row.
    platform::Ref<platform::Node> filled;
    platform::Ref<RatingStars> row;

    /// The star's click: tells the row.
    void OnClick();
};

} // namespace pellamo
