/*
 * Reports a click to its row, or does nothing without one.
 */
#include "services/RatingStar.h"

#include "services/RatingStars.h"

namespace pellamo {

void RatingStar::OnClick() {
    if (row) row->OnStarClicked(this);
}

} // namespace pellamo
