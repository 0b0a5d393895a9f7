#include "platform/render/QuadBatch.h"

namespace platform {

void QuadBatch::Add(const Key& key, const Quad& quad, bool premultiplyTint) {
    if (Empty()) key_ = key;
    Color32 c = quad.tint;
    if (premultiplyTint) {
        c.r = static_cast<uint8_t>((c.r * c.a + 127) / 255);
        c.g = static_cast<uint8_t>((c.g * c.a + 127) / 255);
        c.b = static_cast<uint8_t>((c.b * c.a + 127) / 255);
    }
    const RectF& uv = quad.uv;
    const float us[4] = {uv.x, uv.x + uv.w, uv.x + uv.w, uv.x};
    const float vs[4] = {uv.y, uv.y, uv.y + uv.h, uv.y + uv.h};
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({quad.corners[i].x, quad.corners[i].y, c, us[i], vs[i]});
    for (int offset : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + offset);
}

void QuadBatch::Clear() {
    vertices_.clear();
    indices_.clear();
}

} // namespace platform
