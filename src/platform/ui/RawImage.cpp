/*
 * Draws the texture through uvRect over the node's whole rectangle, and reports the same three
 * values as its shape for effects.
 */
#include "platform/ui/RawImage.h"

#include "platform/core/Node.h"
#include "platform/ui/UiDrawContext.h"

namespace platform {

void RawImage::OnDraw(UiDrawContext& ctx) const {
    ctx.DrawRect(node(), texture.get(), node().rect(), uvRect, drawColor(), blendMode);
}

std::optional<GraphicShape> RawImage::EffectShape() const {
    return GraphicShape{texture.get(), uvRect, node().rect()};
}

} // namespace platform
