// The main menu: from a cold start (engine, window, fonts, catalogue, scene) to the first drawn
// frame showing the visible tiles' pictures, and the CPU side of one frame while the Discover
// grid glides (update, layout, visibility tests, picture loads that come due, the draw list).
#include <benchmark/benchmark.h>

#include "BenchFrames.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "menus/PellamoMenuControl.h"
#include "menus/PellamoMenuItem.h"
#include "menus/PellamoMenuTextureCache.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/ProcessState.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/SdlInputSource.h"
#include "platform/io/Paths.h"
#include "platform/io/Resources.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/UiDrawPass.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneRegistry.h"

namespace {

using namespace platform;
using namespace benchframes;
using pellamo::PellamoMenuControl;
using pellamo::PellamoMenuItem;

std::vector<PellamoMenuItem*> Tiles() {
    std::vector<PellamoMenuItem*> tiles;
    auto control = PellamoMenuControl::instance();
    if (!control) return tiles;
    for (int i = 0; i < control->node().childCount(); ++i)
        if (auto* item = control->node().GetChild(i)->GetComponent<PellamoMenuItem>()) tiles.push_back(item);
    return tiles;
}

// True once the view is built, its tiles have found their viewport, and every tile in sight
// shows its picture.
bool VisibleTilesLoaded() {
    const auto tiles = Tiles();
    if (tiles.empty()) return false;
    for (auto* t : tiles)
        if (!t->viewport || (t->IsVisible() && !t->isImageLoaded)) return false;
    return true;
}

// The game as main() starts it, headless, on the menu scene.
class MenuWorld {
    std::unique_ptr<Window> window_; // first, so it outlives the renderer

public:
    explicit MenuWorld(int width = 1080, int height = 1920) {
        ResetProcessState();
        Time::SetFixedStep(kStep);
        Screen::SetSize(width, height);
        Resources::SetRoot(PELLAMO_ASSETS_DIR);
        dataDir_ = UseTempDataDir("pellamo-menu-bench", true);
        WindowOptions options;
        options.headless = true;
        options.width = width;
        options.height = height;
        window_ = Window::Create(options);
        renderer = window_ ? SdlRenderer::Create(*window_, RendererBackend::Auto) : nullptr;
        if (!renderer) return;
        fonts_ = std::make_unique<FontLibrary>(std::string(PELLAMO_ASSETS_DIR) + "/Fonts");
        InstallUi(*renderer, *fonts_);
        Engine& engine = Engine::Get();
        pellamo::RegisterScenes(engine.sceneManager());
        engine.sceneManager().LoadSceneImmediate("Main Menu");
        for (int i = 0; i < 600 && !VisibleTilesLoaded(); ++i) {
            engine.RunFrame(kStep);
            ++frames;
        }
        ready = VisibleTilesLoaded();
    }
    ~MenuWorld() { ShutdownUi(dataDir_); }

    void Draw() {
        renderer->BeginFrame({0, 0, 0, 255});
        UiDrawPass::DrawCanvases(*renderer);
        Sync(*renderer);
        renderer->Present();
    }

    std::unique_ptr<SdlRenderer> renderer;
    bool ready = false;
    int frames = 0;

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<FontLibrary> fonts_;
};

// Cold start to the first drawn menu frame with the visible tiles' pictures. The frames run at
// the fixed step as fast as they can, so the 0.2 s fade-out the first view starts with counts as
// CPU only; `game_s` reports the game time those frames stand for.
void MenuFirstFrame(benchmark::State& state) {
    std::vector<double> times;
    int frames = 0, decoded = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        MenuWorld world;
        if (!world.ready) {
            state.SkipWithError("menu did not show its tiles");
            return;
        }
        world.Draw();
        times.push_back(Ms(Clock::now() - t0));
        state.SetIterationTime(times.back() / 1000.0);
        frames = world.frames;
        decoded = pellamo::PellamoMenuTextureCache::DecodeCount();
    }
    state.counters["median_ms"] = Percentile(times, 0.5);
    state.counters["frames"] = frames;
    state.counters["game_s"] = frames * kStep;
    state.counters["pictures_decoded"] = decoded;
}

// One frame while the Discover grid glides up and down (pictures come in as tiles appear).
void MenuScrollFrameCpu(benchmark::State& state) {
    MenuWorld world;
    if (!world.ready) {
        state.SkipWithError("menu did not show its tiles");
        return;
    }
    for (int i = 0; i < 60 && PellamoMenuControl::instance()->IsFading(); ++i) Engine::Get().RunFrame(kStep);
    ScrollRect& scroll = *PellamoMenuControl::instance()->scrollRect;
    RecordingRenderer recorder;
    std::vector<double> times;
    int i = 0;
    for (auto _ : state) {
        if (i % 90 == 0) scroll.SetVelocity({0, (i / 90) % 2 == 0 ? 2500.0f : -2500.0f});
        ++i;
        const auto t0 = Clock::now();
        Engine::Get().RunFrame(kStep);
        recorder.ClearCommands();
        recorder.BeginFrame({0, 0, 0, 255});
        UiDrawPass::DrawCanvases(recorder);
        times.push_back(Ms(Clock::now() - t0));
        state.SetIterationTime(times.back() / 1000.0);
    }
    state.counters["median_ms"] = Percentile(times, 0.5);
    state.counters["p90_ms"] = Percentile(times, 0.9);
    state.counters["max_ms"] = Percentile(times, 1.0);
    state.counters["quads"] = static_cast<double>(recorder.Draws().size());
    state.counters["pictures_decoded"] = pellamo::PellamoMenuTextureCache::DecodeCount();
}

} // namespace

BENCHMARK(MenuFirstFrame)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(MenuScrollFrameCpu)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);
