#pragma once
// BoardSurface: the root UI surface piece handling measures in, the same one the board and its
// pieces use for "surface space".

#include "platform/core/Node.h"

namespace pellamo {

class JigsawPuzzleControl;

/// The board's root surface (its `rootSurface`, else the board's topmost ancestor); without a
/// board, the topmost ancestor of `fallback`.
platform::Node& BoardSurface(const JigsawPuzzleControl* board, platform::Node& fallback);

/// A world point in the local space of `surface` (x, y).
inline platform::Vector2 ToSurface(const platform::Node& surface, platform::Vector3 world) {
    return surface.InverseTransformPoint(world).xy();
}

} // namespace pellamo
