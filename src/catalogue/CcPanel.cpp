/*
 * Switches the panel's node on or off; with no current puzzle the panel is hidden, as for other
 * licences.
 */
#include "catalogue/CcPanel.h"

#include "catalogue/PuzzleLevels.h"
#include "platform/core/Node.h"

namespace pellamo {

void CcPanel::Awake() {
    Hide();
}

void CcPanel::ShowCcInfo(float delay) {
    (void)delay;
    const auto info = PuzzleLevels::currentPuzzleInfo();
    node().SetActive(info && info->IsCreativeCommons());
}

void CcPanel::Hide() {
    node().SetActive(false);
}

} // namespace pellamo
