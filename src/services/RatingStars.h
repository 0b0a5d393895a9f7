#pragma once
// RatingStars: an ordered row of stars. Clicking star k shows stars 1..k, hides the rest, sets
// StarCount to k, plays the star sound and enables the rate button. All start hidden.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Node;
}

namespace pellamo {

class RatingStar;

class RatingStars : public platform::Component {
public:
    /// Scene data: the stars in order, and the rate button enabled by a choice.
    std::vector<platform::Ref<RatingStar>> stars;
    platform::Ref<platform::Node> rateButton;

    /// The chosen count, 0 before a choice.
    int StarCount = 0;

    /// A click on `star`; a star not in the row logs "OnStarClicked() - star not found".
    void OnStarClicked(const RatingStar* star);

protected:
    void Start() override;

private:
    void ShowStars(int count);
};

} // namespace pellamo
