/*
 * Turns a sprite and a node's rect into textured quads and triangles, and answers hit tests and
 * layout queries from the same data. Drawing enters at OnDraw, which asks DrawRect for the area
 * and passes it to the plain, sliced or filled path; the radial fill is reached through the filled
 * one. Hit testing reuses DrawRect, so the pixel looked up lies under the aspect-fitted picture.
 * Local y grows upwards while texture v grows downwards, which is why the vertical uv ranges are
 * flipped.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/ui/UiDrawContext.h"

namespace platform {
namespace {
// Takes two opposite corners in either order, so a radial quarter pointing left or down still gets
// a positive width and height.
Rect FromCorners(Vector2 a, Vector2 b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}
// Unit direction from the centre towards the chosen edge, y up. A value outside the enum falls
// back to Bottom.
Vector2 Origin(UiImage::FillOrigin o) {
    switch (o) {
    case UiImage::FillOrigin::Bottom: return {0, -1};
    case UiImage::FillOrigin::Right: return {1, 0};
    case UiImage::FillOrigin::Top: return {0, 1};
    case UiImage::FillOrigin::Left: return {-1, 0};
    }
    return {0, -1};
}
// `dir` must lie along an axis: a 200 by 100 rect gives 100 for x directions and 50 for y
// directions.
float Extent(const Rect& r, Vector2 dir) {
    return dir.x != 0 ? r.width * 0.5f : r.height * 0.5f;
}
// The uv of `part` when `whole` shows `uv` (local y up, v down).
RectF SubUv(const Rect& part, const Rect& whole, const RectF& uv) {
    // Divides by the size of `whole`, so it must not be empty; OnDraw drops empty rects before
    // this is reached.
    const float x0 = (part.x - whole.x) / whole.width, x1 = (part.xMax() - whole.x) / whole.width;
    // Rows are measured from the top of `whole`: its upper half gives yTop 0 and yBottom 0.5.
    const float yTop = (whole.yMax() - part.yMax()) / whole.height, yBottom = (whole.yMax() - part.y) / whole.height;
    return {uv.x + uv.w * x0, uv.y + uv.h * yTop, uv.w * (x1 - x0), uv.h * (yBottom - yTop)};
}
} // namespace

void UiImage::SetSprite(Sprite s) {
    sprite = std::move(s);
    node().MarkLayoutDirty();
}

void UiImage::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

std::optional<GraphicShape> UiImage::EffectShape() const {
    return GraphicShape{sprite.Valid() ? sprite.texture.get() : nullptr, sprite.uv(), DrawRect()};
}

Rect UiImage::DrawRect() const {
    Rect r = node().rect();
    const Vector2 size = sprite.size();
    // Sliced images keep the full rect because their borders handle stretching. The size checks
    // also protect the divisions below.
    if (!preserveAspect || type == Type::Sliced || size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0)
        return r;
    const float spriteAspect = size.x / size.y;
    const Vector2 pivot = node().pivot();
    // A 2:1 sprite in a 100 by 100 rect keeps the width and gets height 50; pivot.y 0.5 then moves
    // it up by 25, while pivot.y 0 leaves it at the bottom.
    if (spriteAspect > r.width / r.height) {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void UiImage::OnDraw(UiDrawContext& ctx) const {
    const Rect r = DrawRect();
    if (r.width <= 0 || r.height <= 0) return;
    // Without a valid sprite or borders there is nothing to slice, so such an image falls through
    // to the plain quad.
    if (type == Type::Sliced && sprite.Valid() && !sprite.border.Empty()) return DrawSliced(ctx, r);
    if (type == Type::Filled) return DrawFilled(ctx, r);
    ctx.DrawRect(node(), sprite.texture.get(), r, sprite.uv(), drawColor());
}

void UiImage::DrawSliced(UiDrawContext& ctx, const Rect& r) const {
    const float k = pixelsPerUnitMultiplier > 0 ? 1.0f / pixelsPerUnitMultiplier : 1.0f;
    float l = sprite.border.left * k, rt = sprite.border.right * k;
    float b = sprite.border.bottom * k, t = sprite.border.top * k;
    // Borders wider than the rect shrink together so the corners still meet.
    if (l + rt > r.width && l + rt > 0) {
        // Borders of 30 and 10 in a width of 20 give s = 0.5, so they become 15 and 5 and the
        // middle column vanishes.
        const float s = r.width / (l + rt);
        l *= s;
        rt *= s;
    }
    if (b + t > r.height && b + t > 0) {
        const float s = r.height / (b + t);
        b *= s;
        t *= s;
    }
    const RectF uv = sprite.uv();
    const float tw = static_cast<float>(sprite.texture->Width()), th = static_cast<float>(sprite.texture->Height());
    const float xs[4] = {r.x, r.x + l, r.xMax() - rt, r.xMax()};
    const float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
    // The cuts in the texture use the unscaled borders: scaling changes how large a corner is
    // drawn, not which texels belong to it.
    const float us[4] = {uv.x, uv.x + sprite.border.left / tw, uv.x + uv.w - sprite.border.right / tw, uv.x + uv.w};
    // Ordered from the bottom up to match ys, so the v values decrease.
    const float vs[4] = {uv.y + uv.h, uv.y + uv.h - sprite.border.bottom / th, uv.y + sprite.border.top / th, uv.y};
    const Color32 tint = ctx.Tint(drawColor());
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (cell.width <= 0 || cell.height <= 0) continue;
            const RectF cellUv{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
            ctx.Draw(sprite.texture.get(), UiDrawContext::LocalQuad(node(), cell, cellUv, tint));
        }
}

void UiImage::DrawFilled(UiDrawContext& ctx, const Rect& r) const {
    // fillAmount is a public field and can be written without SetFillAmount, so it is clamped
    // again here.
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Radial360) return DrawRadial(ctx, r);
    Rect part = r;
    RectF uv = sprite.uv();
    if (fillMethod == FillMethod::Horizontal) {
        part.width *= amount;
        const float uw = uv.w * amount;
        // Rect and uv are cut by the same share, so the picture is uncovered rather than squeezed.
        // Filling a quarter of a 200 wide rect from the right draws 50 units starting at x + 150,
        // with the last quarter of the uv.
        if (fillOrigin == FillOrigin::Right) {
            part.x = r.xMax() - part.width;
            uv.x += uv.w - uw;
        }
        uv.w = uw;
    } else {
        part.height *= amount;
        const float vh = uv.h * amount;
        if (fillOrigin == FillOrigin::Top) part.y = r.yMax() - part.height;
        else uv.y += uv.h - vh; // the bottom of the picture is the end of its rows
        uv.h = vh;
    }
    ctx.DrawRect(node(), sprite.texture.get(), part, uv, drawColor());
}

void UiImage::DrawRadial(UiDrawContext& ctx, const Rect& r) const {
    // Four quarters around the centre, each filled from its first edge by its share of the sweep;
    // every piece is an axis-aligned box or right triangle, so the texture maps exactly.
    const float sweep = std::clamp(fillAmount, 0.0f, 1.0f) * 360.0f;
    const Vector2 c = r.center();
    const Color32 tint = ctx.Tint(drawColor());
    const Texture* tex = sprite.texture.get();
    const RectF uv = sprite.uv();
    Vector2 e1 = Origin(fillOrigin);
    for (int k = 0; k < 4; ++k) {
        // Turns e1 by 90 degrees. Starting at the bottom {0, -1}, clockwise leads to the left {-1,
        // 0} and counterclockwise to the right {1, 0}.
        const Vector2 e2 = fillClockwise ? Vector2{e1.y, -e1.x} : Vector2{-e1.y, e1.x};
        // This quarter's part of the sweep: 225 degrees is split into 90, 90, 45 and 0.
        const float a = std::clamp(sweep - 90.0f * k, 0.0f, 90.0f);
        const float l1 = Extent(r, e1), l2 = Extent(r, e2);
        if (a >= 90.0f) {
            const Rect part = FromCorners(c, c + e1 * l1 + e2 * l2);
            ctx.DrawRect(node(), tex, part, SubUv(part, r, uv), drawColor());
        } else if (a > 0.0f) {
            const float t = std::tan(a * std::numbers::pi_v<float> / 180.0f);
            // The sweep's edge leaves the quarter through the side that e1 points to, so one
            // triangle is enough. With both extents 50 and a = 30, its outer leg is about 28.9.
            if (l1 * t <= l2) {
                const Vector2 p1 = c + e1 * l1;
                ctx.Draw(tex, UiDrawContext::LocalRightTriangle(node(), c, p1, p1 + e2 * (l1 * t), r, uv, tint));
            } else {
                // The edge crosses the other side first, at distance d along e1. With both extents
                // 50 and a = 60, d is about 28.9; the triangle covers up to there and a box fills
                // the rest up to 50.
                const float d = l2 / t;
                const Vector2 p1 = c + e1 * d;
                ctx.Draw(tex, UiDrawContext::LocalRightTriangle(node(), c, p1, p1 + e2 * l2, r, uv, tint));
                const Rect part = FromCorners(p1, c + e1 * l1 + e2 * l2);
                ctx.DrawRect(node(), tex, part, SubUv(part, r, uv), drawColor());
            }
        }
        e1 = e2;
    }
}

std::optional<float> UiImage::AlphaAt(Vector2 local) const {
    const Image* pixels = sprite.texture ? sprite.texture->Pixels() : nullptr;
    // No value means the alpha cannot be known, which Raycast treats differently from a
    // transparent 0.
    if (!pixels || pixels->Empty()) return std::nullopt;
    const Rect r = DrawRect();
    if (r.width <= 0 || r.height <= 0) return 0.0f;
    const float tx = (local.x - r.x) / r.width, ty = 1.0f - (local.y - r.y) / r.height;
    // A point on the right edge has tx = 1, which can land one column past the last; the clamp
    // keeps the index in range.
    const int px = std::clamp(static_cast<int>(sprite.rect.x + tx * sprite.rect.w), 0, pixels->Width() - 1);
    const int py = std::clamp(static_cast<int>(sprite.rect.y + ty * sprite.rect.h), 0, pixels->Height() - 1);
    return pixels->At(px, py).a / 255.0f;
}

bool UiImage::Raycast(Vector2 screenPoint) const {
    if (!RectContains(screenPoint)) return false;
    if (alphaHitTestMinimumThreshold <= 0.0f || !sprite.texture) return true;
    const Vector2 local = node().InverseTransformPoint(Vector3(screenPoint)).xy();
    const auto alpha = AlphaAt(local);
    if (!alpha) {
        Log::Warning("UiImage: alpha hit test needs a texture that keeps its pixels");
        return true;
    }
    return *alpha >= alphaHitTestMinimumThreshold;
}

LayoutSizes UiImage::GetLayoutSizes(int axis) const {
    const float k = pixelsPerUnitMultiplier > 0 ? 1.0f / pixelsPerUnitMultiplier : 1.0f;
    // Only sliced images scale with the multiplier. A 64 wide sprite with side borders of 16 each
    // and multiplier 2 gets size 32 and minimum 16.
    const float size = (axis == 0 ? sprite.rect.w : sprite.rect.h) * (type == Type::Sliced ? k : 1.0f);
    float min = 0.0f;
    if (type == Type::Sliced)
        min = (axis == 0 ? sprite.border.left + sprite.border.right : sprite.border.bottom + sprite.border.top) * k;
    return {min, sprite.texture ? size : 0.0f, -1.0f};
}

} // namespace platform
