/*
 * Draws a graphic's shadow by taking its effect shape, shifting the rectangle and issuing one
 * tinted quad, or nothing when the graphic offers no shape.
 */
#include "platform/ui/OffsetShadow.h"

#include "platform/core/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiDrawContext.h"

namespace platform {

void OffsetShadow::DrawBehind(UiDrawContext& ctx, const Graphic& graphic) const {
    // At no offset the copy lies wholly under the graphic.
    if (effectDistance.x == 0.0f && effectDistance.y == 0.0f) return;
    const auto shape = graphic.EffectShape();
    if (!shape) return;
    Color tint = effectColor;
    // Multiplying the alphas fades the shadow with its graphic: 0.5 times 0.5 draws at 0.25.
    tint.a *= graphic.drawColor().a;
    const Rect r{shape->local.x + effectDistance.x, shape->local.y + effectDistance.y, shape->local.width,
                 shape->local.height};
    ctx.DrawRect(node(), shape->texture, r, shape->uv, tint);
}

} // namespace platform
