/*
 * Turns the alpha of a graphic into blurred white textures and keeps them for reuse. A request is
 * reduced to a grid size, a coverage key and a blur bucket; when no valid texture is stored under
 * these, the coverage is looked up or captured, blurred on the CPU and uploaded. Coverages and
 * textures share one process-local store but age separately, coverages by a counter and textures
 * by a list, so a shadow whose blur changes can reuse its coverage. Pointers handed out lead into
 * that store and last until their entry is dropped or remade.
 */
#include "platform/ui/SoftShadowCache.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <list>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/core/Compat.h"
#include "platform/core/ProcessLocal.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace platform {
namespace {

// Which coverage: a named silhouette (its name, no texture) or the texture (0 for a solid
// rectangle) at one revision and uv; then the grid.
using CoverageKey = std::tuple<uint64_t, uint64_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, int, int>;
using MaskKey = std::pair<CoverageKey, int>;

struct MaskEntry {
    std::unique_ptr<Texture> texture;
    int pad = 0;
    std::list<MaskKey>::iterator use; // its place in the use order
};

struct CoverageEntry {
    std::vector<float> alpha;
    uint64_t lastUse = 0;
};

// masks and useOrder hold the same keys, one list node per mask, so an insert or erase in one must
// be matched in the other.
struct Store {
    std::map<CoverageKey, CoverageEntry> coverage;
    std::map<MaskKey, MaskEntry> masks;
    std::list<MaskKey> useOrder; // least recently used first
    uint64_t clock = 0;
    int blurs = 0;
};

Store& TheStore() {
    static ProcessLocal<Store> store;
    return *store;
}

// A silhouette's key leaves out texture and uv, so graphics with one name and grid size share
// whichever coverage was captured first. The uv floats go in as bits, which keeps the map's
// ordering strict even for NaN.
CoverageKey KeyOf(const GraphicShape& shape, int gw, int gh) {
    if (shape.silhouette != 0) return {shape.silhouette, 0, 0, 0, 0, 0, 0, gw, gh};
    const Texture* t = shape.texture;
    return {0,
            t ? t->Id() : 0,
            t ? t->Revision() : 0,
            std::bit_cast<uint32_t>(shape.uv.x),
            std::bit_cast<uint32_t>(shape.uv.y),
            std::bit_cast<uint32_t>(shape.uv.w),
            std::bit_cast<uint32_t>(shape.uv.h),
            gw,
            gh};
}

// The mean alpha of the source pixels under each grid texel (nearest pixel when a texel is
// smaller than a pixel).
std::vector<float> SampleCpu(const Image& px, const RectF& uv, int gw, int gh) {
    std::vector<float> out(static_cast<std::size_t>(gw) * gh, 0.0f);
    const float x0 = uv.x * px.Width(), y0 = uv.y * px.Height();
    const float sx = uv.w * px.Width() / gw, sy = uv.h * px.Height() / gh;
    for (int gy = 0; gy < gh; ++gy)
        for (int gx = 0; gx < gw; ++gx) {
            // Floor, not a plain cast, so that a uv left of or above the image gives a negative
            // pixel instead of 0. With 100 pixels over 64 texels sx is 1.5625: texel 0 covers
            // pixel 0, texel 1 covers pixels 1 and 2.
            const int ax = static_cast<int>(std::floor(x0 + gx * sx)), ay = static_cast<int>(std::floor(y0 + gy * sy));
            const int bx = std::max(ax + 1, static_cast<int>(std::floor(x0 + (gx + 1) * sx)));
            const int by = std::max(ay + 1, static_cast<int>(std::floor(y0 + (gy + 1) * sy)));
            float sum = 0.0f;
            int n = 0;
            for (int y = std::max(ay, 0); y < std::min(by, px.Height()); ++y)
                for (int x = std::max(ax, 0); x < std::min(bx, px.Width()); ++x, ++n) sum += px.At(x, y).a;
            // Pixels off the image are left out of the mean; a texel wholly outside has n = 0 and
            // counts as transparent.
            out[static_cast<std::size_t>(gy) * gw + gx] = n ? sum / (255.0f * n) : 0.0f;
        }
    return out;
}

// Draws the texture part into a small render target and reads its alpha back.
std::optional<std::vector<float>> SampleGpu(Renderer& renderer, const Texture& texture, const RectF& uv, int gw,
                                            int gh) {
    Texture target = renderer.CreateRenderTarget(gw, gh);
    if (!target.Valid() || !renderer.PushRenderTarget(target)) return std::nullopt;
    renderer.Clear({0, 0, 0, 0});
    Quad q = Quad::FromRect({0, 0, static_cast<float>(gw), static_cast<float>(gh)});
    q.uv = uv;
    renderer.DrawQuad(texture, q, texture.Options().premultiplied ? BlendMode::Premultiplied : BlendMode::Normal);
    // Read while the target is still pushed, and popped before the size check so that both ways
    // out leave the renderer's target stack as it was.
    const Image read = renderer.ReadPixels();
    renderer.PopRenderTarget();
    if (read.Width() != gw || read.Height() != gh) return std::nullopt;
    std::vector<float> out(static_cast<std::size_t>(gw) * gh);
    for (int y = 0; y < gh; ++y)
        for (int x = 0; x < gw; ++x) out[static_cast<std::size_t>(y) * gw + x] = read.At(x, y).a / 255.0f;
    return out;
}

// Coverages are small (at most 64 × 64 floats) and quick to capture again: only the last few
// are kept, for the next blur sizes of a shadow that grows or shrinks.
void EvictOldCoverage(Store& store) {
    while (static_cast<int>(store.coverage.size()) > SoftShadowCache::kMaxCoverages) {
        store.coverage.erase(
            std::min_element(store.coverage.begin(), store.coverage.end(),
                             [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; }));
    }
}

// The returned pointer leads into a map node, which stays put while other entries come and go; it
// lasts until this entry itself is evicted.
const std::vector<float>* Coverage(Renderer& renderer, const GraphicShape& shape, const CoverageKey& key, int gw,
                                   int gh) {
    Store& store = TheStore();
    if (auto it = store.coverage.find(key); it != store.coverage.end()) {
        it->second.lastUse = ++store.clock;
        return &it->second.alpha;
    }
    std::optional<std::vector<float>> made;
    // Without a texture the shape is a solid rectangle, so its coverage is 1 throughout. CPU
    // pixels are preferred; drawing and reading back is for textures that keep none.
    if (!shape.texture) made.emplace(static_cast<std::size_t>(gw) * gh, 1.0f);
    else if (const Image* px = shape.texture->Pixels()) made = SampleCpu(*px, shape.uv, gw, gh);
    else if (shape.texture->Valid()) made = SampleGpu(renderer, *shape.texture, shape.uv, gw, gh);
    // A failed capture is not stored, so the next request tries again.
    if (!made) return nullptr;
    EvictOldCoverage(store);
    CoverageEntry& entry = store.coverage[key];
    entry.alpha = std::move(*made);
    entry.lastUse = ++store.clock;
    return &entry.alpha;
}

// Gaussian weights for offsets -radius..radius, divided by their sum so that a solid area keeps
// its value. For sigma 1 and radius 3 the raw weights 1, 0.607, 0.135 and 0.011 sum to 2.506 over
// both sides, which makes the centre 0.399.
std::vector<float> Kernel(float sigma, int radius) {
    std::vector<float> k(static_cast<std::size_t>(2 * radius + 1), 0.0f);
    float sum = 0.0f;
    for (int i = -radius; i <= radius; ++i) {
        // Sigma 0 would divide 0 by 0 at the centre; it gets the single weight 1 instead, which
        // copies the field unchanged.
        const float v = sigma > 0 ? std::exp(-0.5f * (i * i) / (sigma * sigma)) : (i == 0 ? 1.0f : 0.0f);
        k[static_cast<std::size_t>(i + radius)] = v;
        sum += v;
    }
    for (float& v : k) v /= sum;
    return k;
}

// One pass of a separable blur along x or y over a w × h field. Each output sums its taps from
// the first to the last, as a bounds-checked loop would: taps off the field read zeros and add
// nothing, so the sums are the same to the bit, without a test per tap, a row at a time.
std::vector<float> BlurPass(const std::vector<float>& in, int w, int h, const std::vector<float>& k, bool alongX) {
    const int r = static_cast<int>(k.size() / 2);
    std::vector<float> out(in.size(), 0.0f);
    if (alongX) {
        // The r zeros at either end are never written, so they stand in for the taps off the
        // field; each copied row replaces the whole middle.
        std::vector<float> row(static_cast<std::size_t>(w + 2 * r), 0.0f);
        for (int y = 0; y < h; ++y) {
            const float* src = &in[static_cast<std::size_t>(y) * w];
            if (std::all_of(src, src + w, [](float v) { return v == 0.0f; })) continue; // stays zero
            std::copy_n(src, w, row.begin() + r);
            float* dst = &out[static_cast<std::size_t>(y) * w];
            for (int i = 0; i <= 2 * r; ++i) {
                // Shifting the start by i makes src[x] the input at x + i - r: with r = 3, tap 0
                // reads three texels to the left.
                const float* src = &row[static_cast<std::size_t>(i)];
                const float weight = k[static_cast<std::size_t>(i)];
                for (int x = 0; x < w; ++x) dst[x] += src[x] * weight;
            }
        }
        return out;
    }
    const std::vector<float> zeros(static_cast<std::size_t>(w), 0.0f);
    for (int y = 0; y < h; ++y) {
        float* dst = &out[static_cast<std::size_t>(y) * w];
        for (int i = -r; i <= r; ++i) {
            const int sy = y + i;
            const float* src = sy >= 0 && sy < h ? &in[static_cast<std::size_t>(sy) * w] : zeros.data();
            const float weight = k[static_cast<std::size_t>(i + r)];
            for (int x = 0; x < w; ++x) dst[x] += src[x] * weight;
        }
    }
    return out;
}

// Places the coverage in the middle of a zero field with pad texels on every side, blurs that and
// writes it as alpha. The colour stays white throughout, the pad included.
Image BlurredMask(const std::vector<float>& coverage, int gw, int gh, float sigma, int pad) {
    const int w = gw + 2 * pad, h = gh + 2 * pad;
    std::vector<float> field(static_cast<std::size_t>(w) * h, 0.0f);
    for (int y = 0; y < gh; ++y)
        for (int x = 0; x < gw; ++x)
            field[static_cast<std::size_t>(y + pad) * w + x + pad] = coverage[static_cast<std::size_t>(y) * gw + x];
    // The radius is one less than the pad, so the blur cannot reach the outermost ring of texels
    // and the mask's border stays fully transparent.
    const std::vector<float> k = Kernel(sigma, std::max(0, pad - 1));
    // Going along x first leaves the pad rows above and below still empty, so that pass skips
    // them: with 16 grid rows and a pad of 5, 10 of 26 rows.
    field = BlurPass(BlurPass(field, w, h, k, true), w, h, k, false);
    Image img(w, h, {255, 255, 255, 0});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.At(x, y).a = static_cast<uint8_t>(
                std::lround(std::clamp(field[static_cast<std::size_t>(y) * w + x], 0.0f, 1.0f) * 255.0f));
    return img;
}

void EvictOldest(Store& store) {
    while (static_cast<int>(store.masks.size()) > SoftShadowCache::kMaxEntries) {
        // Erase before the pop, since the key passed here lives in the list node that the pop
        // destroys.
        store.masks.erase(store.useOrder.front());
        store.useOrder.pop_front();
    }
}

} // namespace

// Scales the longer side to 64 texels and the other in proportion: 200 × 50 gives 64 × 16. The
// floor of 1e-6 avoids dividing by zero, and a side that rounds to 0 is raised to 1, so an empty
// rectangle gets a 1 × 1 grid.
void SoftShadowCache::GridSize(float width, float height, int& gridWidth, int& gridHeight) {
    const float w = std::abs(width), h = std::abs(height), longest = std::max({w, h, 1e-6f});
    gridWidth = std::clamp(static_cast<int>(std::lround(kMaxGridSide * w / longest)), 1, kMaxGridSide);
    gridHeight = std::clamp(static_cast<int>(std::lround(kMaxGridSide * h / longest)), 1, kMaxGridSide);
}

int SoftShadowCache::BucketOf(float sigmaTexels) {
    // Written as a negated test so that NaN also lands in bucket 0.
    if (!(sigmaTexels > 0.0f)) return 0;
    // Beyond a whole grid side more blur changes nothing visible.
    return static_cast<int>(std::lround(std::min(sigmaTexels, float(kMaxGridSide)) * kBucketsPerTexel));
}

std::optional<ShadowMask> SoftShadowCache::Find(Renderer& renderer, const GraphicShape& shape, int bucket) {
    int gw = 0, gh = 0;
    GridSize(shape.local.width, shape.local.height, gw, gh);
    const CoverageKey key = KeyOf(shape, gw, gh);
    Store& store = TheStore();
    const MaskKey maskKey{key, std::max(0, bucket)};
    auto it = store.masks.find(maskKey);
    // A stored texture may have stopped being valid since it was made; it is then built again
    // under the same key.
    if (it == store.masks.end() || !it->second.texture->Valid()) {
        const std::vector<float>* coverage = Coverage(renderer, shape, key, gw, gh);
        if (!coverage) return std::nullopt;
        const float sigma = static_cast<float>(maskKey.second) / kBucketsPerTexel;
        // Three standard deviations hold nearly all of a Gaussian, and one more texel gives the
        // clear border. Bucket 5 means sigma 1.25, so ceil(3.75) + 1 = 5 texels; bucket 0 still
        // gets 1.
        const int pad = static_cast<int>(std::ceil(3.0f * sigma)) + 1;
        MaskEntry entry;
        entry.texture = std::make_unique<Texture>(renderer.CreateTexture(BlurredMask(*coverage, gw, gh, sigma, pad)));
        entry.pad = pad;
        ++store.blurs;
        if (it != store.masks.end()) {
            // The key already has its node in the use order; taking it over avoids a second node
            // for the same mask.
            entry.use = it->second.use;
            it->second = std::move(entry);
        } else {
            entry.use = store.useOrder.insert(store.useOrder.end(), maskKey);
            it = store.masks.emplace(maskKey, std::move(entry)).first;
        }
    }
    // Splicing moves the node to the most recent end without invalidating the iterator kept in the
    // entry. Eviction takes from the front, so it cannot drop the mask about to be returned.
    store.useOrder.splice(store.useOrder.end(), store.useOrder, it->second.use);
    ShadowMask mask{it->second.texture.get(), gw, gh, it->second.pad};
    EvictOldest(store);
    return mask;
}

// Rebuilding an invalid or evicted mask counts again, so this can exceed EntryCount.
int SoftShadowCache::BlurCount() {
    return TheStore().blurs;
}

int SoftShadowCache::EntryCount() {
    return static_cast<int>(TheStore().masks.size());
}

} // namespace platform
