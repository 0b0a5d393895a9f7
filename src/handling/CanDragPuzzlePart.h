#pragma once
// CanDragPuzzlePart: on a piece's hit area (which covers its image, tabs included), refuses hits
// where the piece's baked image is transparent, so a press in the gap beside a tab reaches the
// piece or board behind it.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace pellamo {

class JigsawPuzzlePart;

class CanDragPuzzlePart : public platform::Component, public platform::ICanDrag {
public:
    /// The piece asked (scene data); without one every point is accepted.
    platform::Ref<JigsawPuzzlePart> piece;

    /// The point normalised over this element's rectangle, answered by the piece's CanDragMe.
    bool CanDrag(platform::Vector2 screenPoint) override;
};

} // namespace pellamo
