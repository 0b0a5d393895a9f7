#pragma once
// HideRateButtonIfDisliked: on its first frame a rate button hides itself while the rating
// question is on ("DoYouLikeThisGameRundays" above 0) and the player was not asked yet or
// answered negatively.

#include "platform/core/Component.h"

namespace pellamo {

class HideRateButtonIfDisliked : public platform::Component {
protected:
    void Start() override;
};

} // namespace pellamo
