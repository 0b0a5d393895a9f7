/*
 * Reads the month once, at start, and switches the node off outside the season.
 */
#include "shell/HideIfNotChristmas.h"

#include "platform/core/Node.h"
#include "platform/io/WallClock.h"

namespace pellamo {

bool HideIfNotChristmas::ShouldHide() {
    const int month = platform::WallClock::Now().month;
    // Month 11 differs from both and hides; month 1 does not.
    return month != 12 && month != 1;
}

void HideIfNotChristmas::Start() {
    if (ShouldHide()) node().SetActive(false);
}

} // namespace pellamo
