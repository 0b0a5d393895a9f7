#pragma once
// UiImage: the UI's picture element (called UiImage because platform::Image is the CPU pixel
// buffer). Shows a sprite simple (stretched, optionally keeping its aspect), sliced (9-slice
// borders), or filled (horizontal, vertical or radial 360 by fillAmount). Without a sprite it
// draws a plain quad of its colour.

#include <optional>

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElementSource.h"
#include "platform/ui/Sprite.h"

namespace platform {

class UiImage : public Graphic, public LayoutElementSource {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Horizontal: Left/Right; vertical: Bottom/Top; radial: where the fill starts.
    enum class FillOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    Sprite sprite; ///< what is shown (no texture: a solid quad)
    Type type = Type::Simple;
    bool preserveAspect = false; ///< simple/filled: fit the sprite's aspect inside the rect
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = FillOrigin::Bottom;
    float fillAmount = 1.0f;              ///< 0..1 of the fill shown
    bool fillClockwise = true;            ///< radial fill direction
    float pixelsPerUnitMultiplier = 1.0f; ///< sliced borders are divided by it
    /// Hits need at least this alpha (0..1) in the sprite's kept pixels; 0 hits the whole rect.
    float alphaHitTestMinimumThreshold = 0.0f;

    /// Sets the sprite (and marks layout dirty, since its preferred size may change).
    void SetSprite(Sprite s);
    /// Sets the fill amount, clamped to 0..1.
    void SetFillAmount(float amount);

    /// The rectangle drawn (local space): the node's rect, or the aspect-fitted part of it.
    Rect DrawRect() const;

    bool Raycast(Vector2 screenPoint) const override;
    void OnDraw(UiDrawContext& ctx) const override;
    /// The whole sprite over DrawRect() (sliced and filled images count as their full sprite).
    std::optional<GraphicShape> EffectShape() const override;
    LayoutSizes GetLayoutSizes(int axis) const override;

private:
    void DrawSliced(UiDrawContext& ctx, const Rect& r) const;
    void DrawFilled(UiDrawContext& ctx, const Rect& r) const;
    void DrawRadial(UiDrawContext& ctx, const Rect& r) const;
    std::optional<float> AlphaAt(Vector2 local) const;
};

} // namespace platform
