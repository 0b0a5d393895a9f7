// Cost of soft shadows: blurring one piece silhouette (done once per texture, uv and blur bucket)
// and finding an already blurred one (done for every shadow drawn each frame).
#include <benchmark/benchmark.h>

#include "platform/core/ProcessState.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/ui/SoftShadowCache.h"

namespace {
using namespace platform;

Texture PieceTexture(RecordingRenderer& r) {
    Image img(128, 128, {200, 150, 100, 0});
    for (int y = 24; y < 104; ++y)
        for (int x = 24; x < 104; ++x) img.At(x, y).a = 255;
    TextureOptions keep;
    keep.keepPixels = true;
    return r.CreateTexture(img, keep);
}

// A fresh bucket each round, so every call captures nothing new but blurs once.
void BlurOneSilhouette(benchmark::State& state) {
    RecordingRenderer r;
    Texture t = PieceTexture(r);
    const GraphicShape shape{&t, {0, 0, 1, 1}, {-100, -100, 200, 200}};
    int bucket = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SoftShadowCache::Find(r, shape, 4 + bucket % 16));
        if (++bucket % 16 == 0) {
            state.PauseTiming();
            ResetProcessState();
            state.ResumeTiming();
        }
    }
    ResetProcessState();
}
BENCHMARK(BlurOneSilhouette);

void FindCachedSilhouette(benchmark::State& state) {
    RecordingRenderer r;
    Texture t = PieceTexture(r);
    const GraphicShape shape{&t, {0, 0, 1, 1}, {-100, -100, 200, 200}};
    SoftShadowCache::Find(r, shape, 10);
    for (auto _ : state) benchmark::DoNotOptimize(SoftShadowCache::Find(r, shape, 10));
    ResetProcessState();
}
BENCHMARK(FindCachedSilhouette);

} // namespace
