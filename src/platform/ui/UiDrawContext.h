#pragma once
// UiDrawContext: what a graphic's OnDraw gets: the renderer, the opacity of the enclosing
// CanvasGroups, and helpers that turn a node's local rectangles into renderer quads (window
// pixels, origin top-left). Game layers (piece atlases, the board, soft shadows) emit their own
// quads through it with their own textures, uv and blend modes.

#include <array>

#include "platform/core/Geometry.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Color.h"

namespace platform {

class Node;

class UiDrawContext {
public:
    /// Draws into `renderer` with the enclosing groups' opacity `groupAlpha`.
    UiDrawContext(Renderer& renderer, float groupAlpha) : renderer_(&renderer), alpha_(groupAlpha) {}

    /// The renderer (for textures or direct quads).
    Renderer& renderer() const { return *renderer_; }
    /// The product of the enclosing CanvasGroup alphas.
    float groupAlpha() const { return alpha_; }
    /// `color` with the group opacity multiplied into its alpha, as 8-bit channels.
    Color32 Tint(const Color& color) const;

    /// A world point (origin bottom-left) in renderer pixels (origin top-left).
    static PointF ToOutput(Vector2 world);
    /// A quad over `local` (a rectangle in `node`'s local space) showing `uv`, tinted.
    static Quad LocalQuad(const Node& node, const Rect& local, const RectF& uv, Color32 tint);
    /// A triangle of local points as a quad whose first half is empty. The legs p0→p1 and
    /// p1→p2 must be horizontal and vertical in local space (so uv follows exactly); uv of the
    /// three points come from mapping `local` → `uv` of the whole rectangle.
    static Quad LocalRightTriangle(const Node& node, Vector2 p0, Vector2 p1, Vector2 p2, const Rect& whole,
                                   const RectF& wholeUv, Color32 tint);

    /// Draws `quad` with `texture`, or a solid fill when texture is null or invalid.
    void Draw(const Texture* texture, const Quad& quad, BlendMode mode = BlendMode::Normal) const;
    /// Draws `local` of `node` with `texture` (null: solid) showing `uv` in `color` × opacity.
    void DrawRect(const Node& node, const Texture* texture, const Rect& local, const RectF& uv, const Color& color,
                  BlendMode mode = BlendMode::Normal) const;

private:
    Renderer* renderer_;
    float alpha_;
};

} // namespace platform
