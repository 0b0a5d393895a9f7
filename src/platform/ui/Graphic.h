#pragma once
// Graphic: the base of everything the UI draws (images, raw images, texts, game layers). It has
// a colour tint, takes part in hit testing when `raycastTarget` is set, and emits its quads in
// OnDraw. Points given to hit tests are world space (window pixels, origin bottom-left), the
// same as PointerEventData positions.

#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Geometry.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Color.h"

namespace platform {

class Texture;
class UiDrawContext;

/// The silhouette effects (shadows) copy: a texture (null: a solid rectangle), the part of it
/// shown, and where it lies in the node's local space. The texture belongs to the graphic.
struct GraphicShape {
    const Texture* texture = nullptr;
    RectF uv{0, 0, 1, 1};
    Rect local;
    /// Non-zero: names the alpha the shape shows, wherever a texture holds it now; shapes of the
    /// same name have the same silhouette, so a shadow blurred for one serves the other (a piece
    /// whose image went up into another texture keeps its blurred shadow).
    uint64_t silhouette = 0;
};

class Graphic : public Component {
public:
    Color color = Color::White(); ///< tint multiplied into every quad (alpha 0 skips drawing)
    bool raycastTarget = true;    ///< takes part in hit testing

    /// The tint a Selectable's colour transition lays over `color` (white = none).
    Color transitionTint = Color::White();

    /// True when `screenPoint` hits this graphic's shape: by default its rectangle. Does not
    /// look at raycastTarget, groups or masks (see IsRaycastHit).
    virtual bool Raycast(Vector2 screenPoint) const;
    /// The full hit test the EventSystem uses: active and enabled, raycastTarget on, not blocked
    /// by a CanvasGroup, inside every enclosing RectMask2D, and Raycast(screenPoint).
    bool IsRaycastHit(Vector2 screenPoint) const;
    /// True when `screenPoint` lies in the node's rectangle (rotation and scale honoured).
    bool RectContains(Vector2 screenPoint) const;

    /// Emits this graphic's quads; `ctx` carries the renderer, the group opacity and helpers.
    /// Called by the draw pass only when the node is active, the graphic enabled and the
    /// combined alpha above 0. Must not change the scene.
    virtual void OnDraw(UiDrawContext& ctx) const { (void)ctx; }

    /// The silhouette effects such as SoftShadow draw behind this graphic; none (the default)
    /// when the graphic has no simple shape, and effects then draw nothing.
    virtual std::optional<GraphicShape> EffectShape() const { return std::nullopt; }

    /// color × transitionTint, the tint quads use before the group opacity.
    Color drawColor() const { return color * transitionTint; }
};

} // namespace platform
