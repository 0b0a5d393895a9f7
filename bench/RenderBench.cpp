// Frame cost of the drawing backend: 300 textured, tinted 200 × 200 quads into a 1080 × 1920
// frame, against a bare clear-and-present of the same frame, on the software and OpenGL drivers.
#include <benchmark/benchmark.h>

#include "BenchFrames.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/render/SdlRenderer.h"
#include "platform/render/Window.h"

namespace {
using namespace platform;
using benchframes::Clock;
using benchframes::Sync;

// Takes its samples by value because sorting would otherwise reorder the caller's list. An even
// count gives the upper of the two middle values: with 40 samples, index 20, the 21st smallest. An
// empty list gives 0.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void DrawQuads(SdlRenderer& r, const Texture& texture) {
    for (int i = 0; i < 300; ++i) {
        // The moduli keep each 200-pixel quad inside the frame: x stays below 880 and y below
        // 1720. Quad 7 lands at 959 % 880 = 79 and 1757 % 1720 = 37.
        const float x = static_cast<float>((i * 137) % 880), y = static_cast<float>((i * 251) % 1720);
        // Every sum stays within 0 to 255, so no cast wraps; alpha runs from 180 to 254 and is
        // never fully opaque.
        const Color32 tint{static_cast<uint8_t>(155 + i % 100), 255, static_cast<uint8_t>(255 - i % 90),
                           static_cast<uint8_t>(180 + i % 75)};
        r.DrawQuad(texture, Quad::FromRect({x, y, 200, 200}, tint));
    }
}

void FrameOf300Quads(benchmark::State& state, RendererBackend backend) {
    WindowOptions options;
    options.headless = true;
    options.width = 1080;
    options.height = 1920;
    // Locals are destroyed in reverse order, so the texture goes before its renderer and the
    // renderer before its window.
    auto window = Window::Create(options);
    auto renderer = window ? SdlRenderer::Create(*window, backend) : nullptr;
    if (!renderer) {
        state.SkipWithError("renderer not available");
        return;
    }
    Image pixels(200, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            pixels.At(x, y) = {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 128,
                               static_cast<uint8_t>(x < 8 ? 0 : 255)};
    Texture texture = renderer->CreateTexture(pixels);
    std::vector<double> bare, full;
    // Both frames are timed in the same iteration, so a slow spell on the machine tends to touch
    // both sides of the ratio.
    for (auto _ : state) {
        auto t0 = Clock::now();
        renderer->BeginFrame({20, 20, 30, 255});
        Sync(*renderer);
        renderer->Present();
        Sync(*renderer); // the swap itself finished too
        auto t1 = Clock::now();
        renderer->BeginFrame({20, 20, 30, 255});
        DrawQuads(*renderer, texture);
        Sync(*renderer);
        renderer->Present();
        Sync(*renderer);
        auto t2 = Clock::now();
        bare.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        full.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        // Manual time is given in seconds, and only the frame with quads counts towards it.
        state.SetIterationTime(full.back() / 1000.0);
    }
    state.SetLabel(renderer->Name());
    state.counters["median_ms"] = Median(full);
    state.counters["bare_median_ms"] = Median(bare);
    // The floor avoids dividing by zero when the bare median is 0.
    state.counters["ratio"] = Median(full) / std::max(1e-9, Median(bare));
    state.counters["geometry_calls"] = renderer->GeometryCallsThisFrame();
}
} // namespace

BENCHMARK_CAPTURE(FrameOf300Quads, software, RendererBackend::Software)
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameOf300Quads, opengl, RendererBackend::Gpu)
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);
