#pragma once
// SoftShadow: a soft drop shadow behind the graphic of its node: the graphic's silhouette,
// blurred, moved by an offset and tinted. The blurred silhouette is made once per texture, uv and
// blur bucket (SoftShadowCache), never per frame. Sizes are the node's local units.

#include "platform/core/Geometry.h"
#include "platform/ui/Color.h"
#include "platform/ui/UiEffect.h"

namespace platform {

class SoftShadow : public UiEffect {
public:
    /// How far the shadow's edge spreads, in local units (about twice the blur's standard deviation).
    float blurSize = 0.0f;
    /// How far the shadow lies from the graphic, in local units.
    float offsetDistance = 0.0f;
    /// Direction the shadow falls, in degrees clockwise from the right on screen: 45 casts it down
    /// and to the right, 90 straight down.
    float offsetAngle = 45.0f;
    /// Tint of the shadow (its alpha is the darkness).
    Color color{0, 0, 0, 0.5f};
    /// Multiplies the colour's alpha.
    float strength = 1.0f;
    /// When true the offset follows GlobalLightAngle() instead of offsetAngle.
    bool useGlobalAngle = false;

    /// The angle every shadow that follows the global light uses (same convention as offsetAngle).
    static float GlobalLightAngle();
    /// Sets the global light angle, for every shadow that follows it.
    static void SetGlobalLightAngle(float degrees);

    /// offsetAngle, or the global light angle when useGlobalAngle is set.
    float EffectiveAngle() const;
    /// The offset in the node's local space (it stays a screen direction when the node turns).
    Vector2 LocalOffset() const;

    /// Draws the blurred silhouette of `graphic` behind it. Nothing is drawn without blur and
    /// offset (the shadow would lie wholly under the graphic) or at zero alpha.
    void DrawBehind(UiDrawContext& ctx, const Graphic& graphic) const override;
};

} // namespace platform
