/*
 * Maps a screen point into the 0..1 range of the hit area and leaves the decision to the piece.
 */
#include "handling/CanDragPuzzlePart.h"

#include "board/JigsawPuzzlePart.h"
#include "platform/core/Node.h"

namespace pellamo {

bool CanDragPuzzlePart::CanDrag(platform::Vector2 screenPoint) {
    const platform::Rect r = node().rect();
    if (!piece || r.width <= 0.0f || r.height <= 0.0f) return true;
    const platform::Vector2 local = node().InverseTransformPoint(screenPoint).xy();
    // For a rectangle starting at -50 with width 100, local x 0 becomes 0.5.
    return piece->CanDragMe({(local.x - r.x) / r.width, (local.y - r.y) / r.height});
}

} // namespace pellamo
