#pragma once
// TapToMovePlacer: hands the taps on the board's table (or on a tray) to TapToMove, which
// carries a lifted piece there (or sets it down).

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace pellamo {

class TapToMovePlacer : public platform::Component, public platform::IPointerClickHandler {
public:
    /// Scene data: this is a tray, where a tap sets the lifted piece down again.
    bool tray = false;

    void OnPointerClick(platform::PointerEventData& e) override;
};

} // namespace pellamo
