#pragma once
// UiEffect: a component that draws something behind the graphics of its own node (a drop shadow,
// an outline). The draw pass calls DrawBehind just before each graphic of the node draws, so the
// effect needs nothing from the graphic's own code beyond Graphic::EffectShape.

#include "platform/core/Component.h"

namespace platform {

class Graphic;
class UiDrawContext;

class UiEffect : public Component {
public:
    /// Draws the effect for `graphic` (a graphic of this node that is about to draw). Reads the
    /// scene and never changes it; caches of its own are the only exception.
    virtual void DrawBehind(UiDrawContext& ctx, const Graphic& graphic) const = 0;
};

} // namespace platform
