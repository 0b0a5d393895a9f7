#include "platform/ui/UiDrawContext.h"

#include <utility>

#include "platform/core/Node.h"
#include "platform/core/Screen.h"

namespace platform {
namespace {
PointF Out(const Affine2D& m, Vector2 local) {
    return UiDrawContext::ToOutput(m.MultiplyPoint(local));
}

// The uv of a local point, mapping the rectangle `whole` onto `uv` (local y up, v down).
Vector2 UvOf(Vector2 p, const Rect& whole, const RectF& uv) {
    const float tx = whole.width != 0 ? (p.x - whole.x) / whole.width : 0.0f;
    const float ty = whole.height != 0 ? (p.y - whole.y) / whole.height : 0.0f;
    return {uv.x + uv.w * tx, uv.y + uv.h * (1.0f - ty)};
}
} // namespace

Color32 UiDrawContext::Tint(const Color& color) const {
    Color c = color;
    c.a *= alpha_;
    return c.ToColor32();
}

PointF UiDrawContext::ToOutput(Vector2 world) {
    const Vector2 s = Screen::WorldToScreen(world);
    return {s.x, s.y};
}

Quad UiDrawContext::LocalQuad(const Node& node, const Rect& local, const RectF& uv, Color32 tint) {
    const Affine2D m = node.localToWorldMatrix();
    Quad q;
    // Clockwise from the top-left, as the renderer samples uv.
    q.corners = {Out(m, {local.xMin(), local.yMax()}), Out(m, {local.xMax(), local.yMax()}),
                 Out(m, {local.xMax(), local.yMin()}), Out(m, {local.xMin(), local.yMin()})};
    q.uv = uv;
    q.tint = tint;
    return q;
}

Quad UiDrawContext::LocalRightTriangle(const Node& node, Vector2 p0, Vector2 p1, Vector2 p2, const Rect& whole,
                                       const RectF& wholeUv, Color32 tint) {
    // The renderer gives corners 0/3 the same u and corners 3/2 the same v, so the vertical leg
    // goes first; swap the ends when the horizontal one was given first.
    if (p0.y != p1.y) std::swap(p0, p2);
    const Affine2D m = node.localToWorldMatrix();
    const Vector2 a = UvOf(p0, whole, wholeUv), b = UvOf(p1, whole, wholeUv), c = UvOf(p2, whole, wholeUv);
    // The triangle is the quad's second half (0, 2, 3); the first half is empty. SDL's software
    // renderer drops some triangles when the empty half comes second.
    Quad q;
    q.corners = {Out(m, p2), Out(m, p2), Out(m, p0), Out(m, p1)};
    q.uv = {c.x, c.y, a.x - c.x, b.y - c.y};
    q.tint = tint;
    return q;
}

void UiDrawContext::Draw(const Texture* texture, const Quad& quad, BlendMode mode) const {
    if (texture && texture->Valid()) renderer_->DrawQuad(*texture, quad, mode);
    else renderer_->FillQuad(quad, mode);
}

void UiDrawContext::DrawRect(const Node& node, const Texture* texture, const Rect& local, const RectF& uv,
                             const Color& color, BlendMode mode) const {
    if (local.width == 0 || local.height == 0) return;
    Draw(texture, LocalQuad(node, local, uv, Tint(color)), mode);
}

} // namespace platform
