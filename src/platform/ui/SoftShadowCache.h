#pragma once
// SoftShadowCache: the process-wide store of blurred silhouettes that SoftShadow draws. A
// graphic's coverage (its texture's alpha over the shown part, at a small size) is captured once
// per texture, revision and uv, or per named silhouette (GraphicShape::silhouette) wherever it
// lies; each blur-size bucket of it is blurred once into a small texture. Least recently used
// entries are dropped past a fixed count, so a board of moving pieces stays bounded.
// ResetProcessState() empties it.

#include <cstdint>
#include <optional>

#include "platform/ui/Graphic.h"

namespace platform {

class Renderer;
class Texture;

/// One blurred silhouette: a texture (white, alpha = blurred coverage) whose centre part of
/// gridWidth × gridHeight texels maps onto the graphic's rectangle, with `pad` texels around it.
struct ShadowMask {
    const Texture* texture = nullptr; ///< owned by the cache; valid until the next Find
    int gridWidth = 0;
    int gridHeight = 0;
    int pad = 0;
};

class SoftShadowCache {
public:
    /// Longest side of a captured coverage, in texels; shadows are soft, so this is plenty.
    static constexpr int kMaxGridSide = 64;
    /// Blur buckets per texel of standard deviation.
    static constexpr int kBucketsPerTexel = 4;
    /// Blurred silhouettes kept at most: every loose and grouped piece of a 30 × 30 board.
    static constexpr int kMaxEntries = 1024;
    /// Captured coverages kept at most (for the next blur sizes of shadows that grow or shrink).
    static constexpr int kMaxCoverages = 128;

    /// The coverage grid a local rectangle of `width` × `height` is captured at (each side 1..64).
    static void GridSize(float width, float height, int& gridWidth, int& gridHeight);
    /// The bucket of a blur whose standard deviation is `sigmaTexels` grid texels (0 = no blur).
    static int BucketOf(float sigmaTexels);

    /// The silhouette of `shape` blurred at `bucket`, made on first request with `renderer`;
    /// none when the coverage cannot be captured (a texture without pixels on a renderer that
    /// cannot read back).
    static std::optional<ShadowMask> Find(Renderer& renderer, const GraphicShape& shape, int bucket);

    /// Number of blurs done since the last reset (tests check that frames reuse them).
    static int BlurCount();
    /// Number of blurred silhouettes held now.
    static int EntryCount();
};

} // namespace platform
