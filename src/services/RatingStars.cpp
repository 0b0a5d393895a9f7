/*
 * Turns a click into a star count taken from the star's position in the list, then redraws the
 * row. The rate button stays hidden until a first choice; a later click replaces the count.
 */
#include "services/RatingStars.h"

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "services/RatingStar.h"
#include "shell/MySounds.h"

namespace pellamo {

void RatingStars::Start() {
    ShowStars(0);
    if (rateButton) rateButton->SetActive(false);
}

// With a count of 3, indexes 0 to 2 are filled; unset entries are skipped but keep their place.
void RatingStars::ShowStars(int count) {
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i] && stars[i]->filled) stars[i]->filled->SetActive(static_cast<int>(i) < count);
}

void RatingStars::OnStarClicked(const RatingStar* star) {
    for (size_t i = 0; i < stars.size(); ++i) {
        if (stars[i].Get() != star) continue;
        StarCount = static_cast<int>(i) + 1;
        ShowStars(StarCount);
        MySounds::PlayClip("StarSound");
        if (rateButton) rateButton->SetActive(true);
        return;
    }
    platform::Log::Info("OnStarClicked() - star not found");
}

} // namespace pellamo
