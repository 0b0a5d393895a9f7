/*
 * Sorts clicks by the tray flag, leaving out those of the carry's own pointer.
 */
#include "access/TapToMovePlacer.h"

#include "access/TapToMove.h"

namespace pellamo {

void TapToMovePlacer::OnPointerClick(platform::PointerEventData& e) {
    TapToMove* taps = TapToMove::Instance();
    // Without a TapToMove instance the click is dropped.
    if (!taps || e.pointerId == TapToMove::kCarryPointerId) return;
    if (tray) taps->TrayTapped();
    else taps->BoardTapped(e.position);
}

} // namespace pellamo
