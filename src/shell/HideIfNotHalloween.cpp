/*
 * Tests the month once, at start, so an element already showing is not hidden when the month
 * changes.
 */
#include "shell/HideIfNotHalloween.h"

#include "platform/core/Node.h"
#include "platform/io/WallClock.h"

namespace pellamo {

bool HideIfNotHalloween::ShouldHide() {
    return platform::WallClock::Now().month != 10;
}

void HideIfNotHalloween::Start() {
    if (ShouldHide()) node().SetActive(false);
}

} // namespace pellamo
