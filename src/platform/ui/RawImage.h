#pragma once
// RawImage: shows a texture (not a sprite) through a uv rectangle, e.g. a puzzle picture or a
// piece's baked image in an atlas.

#include <memory>

#include "platform/render/RenderTypes.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace platform {

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture; ///< shared; null draws a solid quad of `color`
    RectF uvRect{0, 0, 1, 1};         ///< normalised, v = 0 at the texture's top row
    BlendMode blendMode = BlendMode::Normal;

    void OnDraw(UiDrawContext& ctx) const override;
    /// The texture through uvRect over the node's rectangle.
    std::optional<GraphicShape> EffectShape() const override;
};

} // namespace platform
