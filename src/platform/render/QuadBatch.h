#pragma once
// QuadBatch: collects consecutive quads that share a texture and blend mode into one vertex and
// index list, so a renderer issues one geometry call per run instead of one per quad.

#include <cstdint>
#include <vector>

#include "platform/render/RenderTypes.h"

namespace platform {

/// One vertex as SDL_RenderGeometry wants it (position, colour, normalised texture coordinate).
struct BatchVertex {
    float x, y;
    Color32 color;
    float u, v;
};

class QuadBatch {
public:
    /// The key a run shares: texture id (0 = solid colour), blend mode, and whether it is an
    /// opaque solid colour, which covers what lies under it and so is drawn without blending.
    struct Key {
        uint64_t textureId = 0;
        BlendMode mode = BlendMode::Normal;
        bool opaqueFill = false;
        friend bool operator==(const Key&, const Key&) = default;
    };
    /// The key of a solid fill of `tint` with `mode`.
    static Key FillKey(Color32 tint, BlendMode mode) { return {0, mode, mode != BlendMode::Additive && tint.a == 255}; }

    /// True when no pixel of `quad` can fall inside `clip`: its bounding box misses the rectangle.
    /// Such a quad is dropped before it can end the pending run (a scrolled tray draws only the
    /// pieces in its window, so pieces from other atlas pages beyond it cost no batch).
    static bool Misses(const Quad& quad, const RectI& clip);
    /// True when a quad with `key` cannot join the pending run (it must be flushed first).
    bool NeedsFlush(const Key& key) const { return !Empty() && !(key == key_); }
    /// Appends a quad; the caller flushed first when NeedsFlush said so. `premultiplyTint`
    /// scales the tint's colour by its alpha (for premultiplied blending).
    void Add(const Key& key, const Quad& quad, bool premultiplyTint);
    /// True when nothing is pending.
    bool Empty() const { return indices_.empty(); }
    /// The pending run's key (meaningful only when not empty).
    const Key& CurrentKey() const { return key_; }
    /// Pending vertices and indices (six per quad: two triangles).
    const std::vector<BatchVertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }
    /// Forgets the pending run, keeping the buffers' capacity.
    void Clear();

private:
    Key key_;
    std::vector<BatchVertex> vertices_;
    std::vector<int> indices_;
};

} // namespace platform
