#pragma once
// OffsetShadow: the plain shadow: a copy of the graphic's silhouette in one colour, moved by a
// fixed offset, drawn behind the graphic. No blur, so it costs one quad.

#include "platform/core/Geometry.h"
#include "platform/ui/Color.h"
#include "platform/ui/UiEffect.h"

namespace platform {

class OffsetShadow : public UiEffect {
public:
    /// Tint of the copy (the texture's colours are multiplied by it).
    Color effectColor{0, 0, 0, 0.5f};
    /// The copy's offset in the node's local units (x right, y up).
    Vector2 effectDistance{1, -1};

    /// Draws the tinted copy of `graphic` at effectDistance; nothing at a zero offset.
    void DrawBehind(UiDrawContext& ctx, const Graphic& graphic) const override;
};

} // namespace platform
