/*
 * Turns quads into indexed triangles for one pending run and tests whether a quad lies outside a
 * clip. The caller checks NeedsFlush, draws and clears the old run if told to, then calls Add.
 */
#include "platform/render/QuadBatch.h"

#include <algorithm>

namespace platform {

bool QuadBatch::Misses(const Quad& quad, const RectI& clip) {
    const auto& c = quad.corners;
    const float left = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    const float right = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float top = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    const float bottom = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    // Not `!(overlap)`, so a quad with a NaN corner is kept and drawn as before.
    return right <= static_cast<float>(clip.x) || left >= static_cast<float>(clip.x + clip.w) ||
           bottom <= static_cast<float>(clip.y) || top >= static_cast<float>(clip.y + clip.h);
}

void QuadBatch::Add(const Key& key, const Quad& quad, bool premultiplyTint) {
    // The first quad sets the run's key; later keys are not compared here.
    if (Empty()) key_ = key;
    Color32 c = quad.tint;
    if (premultiplyTint) {
        // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
        c.r = static_cast<uint8_t>((c.r * c.a + 127) / 255);
        c.g = static_cast<uint8_t>((c.g * c.a + 127) / 255);
        c.b = static_cast<uint8_t>((c.b * c.a + 127) / 255);
    }
    const RectF& uv = quad.uv;
    const float us[4] = {uv.x, uv.x + uv.w, uv.x + uv.w, uv.x};
    const float vs[4] = {uv.y, uv.y, uv.y + uv.h, uv.y + uv.h};
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({quad.corners[i].x, quad.corners[i].y, c, us[i], vs[i]});
    // Both triangles share the 0-2 diagonal; a second quad, with base 4, adds 4, 5, 6, 4, 6, 7.
    for (int offset : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + offset);
}

void QuadBatch::Clear() {
    vertices_.clear();
    indices_.clear();
}

} // namespace platform
