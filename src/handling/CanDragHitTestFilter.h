#pragma once
// CanDragHitTestFilter: the game's last step of hit testing for a UI root. With DoCanDragTest on, a hit
// on an element that carries an ICanDrag component is dropped when that component refuses the
// point (a transparent pixel of a piece or picture), so the press reaches what lies behind it.
// Hits on other elements stay.

#include "platform/ui/HitTestFilter.h"

namespace pellamo {

class CanDragHitTestFilter : public platform::HitTestFilter {
public:
    /// Whether the ICanDrag components are asked at all.
    bool DoCanDragTest = true;

    void FilterHits(platform::Vector2 point, std::vector<platform::RaycastResult>& hits) override;
};

} // namespace pellamo
