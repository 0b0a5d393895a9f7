/*
 * Draws a graphic's shadow as one tinted quad behind it. DrawBehind takes the silhouette from the
 * graphic's EffectShape, asks SoftShadowCache for a blurred mask of it and shifts the quad by
 * LocalOffset. The light angle is either the component's own or one shared value that the static
 * accessors read and write.
 */
#include "platform/ui/SoftShadow.h"

#include <cmath>
#include <numbers>

#include "platform/core/Node.h"
#include "platform/core/ProcessLocal.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/SoftShadowCache.h"
#include "platform/ui/UiDrawContext.h"

namespace platform {
namespace {
float& GlobalAngle() {
    static ProcessLocal<float> angle{45.0f};
    return *angle;
}
} // namespace

float SoftShadow::GlobalLightAngle() {
    return GlobalAngle();
}

void SoftShadow::SetGlobalLightAngle(float degrees) {
    GlobalAngle() = degrees;
}

float SoftShadow::EffectiveAngle() const {
    return useGlobalAngle ? GlobalAngle() : offsetAngle;
}

Vector2 SoftShadow::LocalOffset() const {
    const float rad = EffectiveAngle() * std::numbers::pi_v<float> / 180.0f;
    // Clockwise on screen is clockwise in world space too (world y points up).
    const Vector2 world{std::cos(rad), -std::sin(rad)};
    // The inverse transform can change the vector's length as well as its direction, so it is
    // rescaled to offsetDistance local units; a zero-length result gives no offset instead of a
    // division by zero.
    Vector2 local = node().InverseTransformVector(world);
    const float len = std::hypot(local.x, local.y);
    if (len <= 0.0f) return {};
    return {local.x / len * offsetDistance, local.y / len * offsetDistance};
}

void SoftShadow::DrawBehind(UiDrawContext& ctx, const Graphic& graphic) const {
    if (blurSize <= 0.0f && offsetDistance <= 0.0f) return;
    const auto shape = graphic.EffectShape();
    if (!shape || shape->local.width <= 0.0f || shape->local.height <= 0.0f) return;
    Color tint = color;
    tint.a *= strength * graphic.drawColor().a;
    // Group alpha is only tested here, not multiplied into the tint.
    if (tint.a * ctx.groupAlpha() <= 0.0f) return;
    int gw = 0, gh = 0;
    SoftShadowCache::GridSize(shape->local.width, shape->local.height, gw, gh);
    // Sigma is half of blurSize, converted from local units to grid texels: blurSize 8 on a width
    // of 200 with 50 columns gives 1 texel.
    const float sigmaTexels = 0.5f * blurSize * gw / shape->local.width;
    const Vector2 off = LocalOffset();
    const auto mask = SoftShadowCache::Find(ctx.renderer(), *shape, SoftShadowCache::BucketOf(sigmaTexels));
    if (!mask) {
        // No coverage to blur: a hard silhouette at the offset still reads as a shadow.
        const Rect r{shape->local.x + off.x, shape->local.y + off.y, shape->local.width, shape->local.height};
        ctx.DrawRect(node(), shape->texture, r, shape->uv, tint);
        return;
    }
    // The mask has `pad` extra texels on each side, so the quad grows by the same margin to keep
    // the silhouette at the graphic's size: with 4 units per texel and a pad of 3, 12 units per
    // side.
    const float tx = shape->local.width / mask->gridWidth, ty = shape->local.height / mask->gridHeight;
    const Rect r{shape->local.x + off.x - mask->pad * tx, shape->local.y + off.y - mask->pad * ty,
                 shape->local.width + 2 * mask->pad * tx, shape->local.height + 2 * mask->pad * ty};
    ctx.DrawRect(node(), mask->texture, r, {0, 0, 1, 1}, tint);
}

} // namespace platform
