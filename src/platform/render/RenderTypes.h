#pragma once
// Plain value types shared by every renderer: points and rectangles in output pixels (origin at
// the top-left, y down), the quad a renderer draws, and the blend modes it knows.

#include <array>
#include <cstdint>

#include "platform/render/Image.h"

namespace platform {

/// A point in output pixels, origin top-left.
struct PointF {
    float x = 0, y = 0;
    friend bool operator==(const PointF&, const PointF&) = default;
};

/// An axis-aligned rectangle of floats (x, y = top-left corner).
struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const RectF&, const RectF&) = default;
};

/// An axis-aligned rectangle of whole pixels (x, y = top-left corner).
struct RectI {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const RectI&, const RectI&) = default;
    /// True when the rectangle covers no pixel.
    bool Empty() const { return w <= 0 || h <= 0; }
    /// The overlap of two rectangles (empty, at a's corner, when they do not meet).
    static RectI Intersect(const RectI& a, const RectI& b);
};

/// How a quad's colour is combined with what is already drawn.
enum class BlendMode : uint8_t {
    Normal,        ///< straight alpha: dst = src*a + dst*(1-a)
    Premultiplied, ///< colours already carry alpha (CPU-composed layers, render targets)
    Additive,      ///< dst = src*a + dst (glows, sparkles)
};

/// One quad to draw. Corners go clockwise from the texture's top-left: corner 0 samples
/// (uv.x, uv.y), 1 (uv.x+uv.w, uv.y), 2 (uv.x+uv.w, uv.y+uv.h), 3 (uv.x, uv.y+uv.h). Uv is
/// normalised with v = 0 at the texture's top row. The tint multiplies the texture colour; its
/// alpha already includes every enclosing group's opacity, and its colour is straight (not
/// premultiplied) in every blend mode.
struct Quad {
    std::array<PointF, 4> corners{};
    RectF uv{0, 0, 1, 1};
    Color32 tint{255, 255, 255, 255};

    /// An axis-aligned quad covering `rect` with the whole texture.
    static Quad FromRect(const RectF& rect, Color32 tint = {255, 255, 255, 255});
    friend bool operator==(const Quad&, const Quad&) = default;
};

} // namespace platform
