// One frame of play on a 15×15 puzzle (225 pieces): one piece held under the finger and moving,
// one tray gliding. Measures the CPU side (update, layout and building the draw list), the drawing
// of that frame against a bare clear-and-present on the OpenGL (llvmpipe) and software renderers,
// and the memory every piece image takes.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "board/JigsawPuzzleControl.h"
#include "board/PuzzleBoardLayerImage.h"
#include "board/PuzzlePieceTextures.h"
#include "catalogue/AppSettings.h"
#include "handling/JigsawDockManager.h"
#include "handling/PuzzlePartDockControl.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/ProcessState.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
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
#include "scenes/SceneBuilders.h"

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;
using pellamo::JigsawPuzzleControl;
using pellamo::JigsawPuzzlePart;

constexpr double kStep = 1.0 / 60.0;

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Reading one pixel waits until the GPU has finished the frame, so GPU timings are honest.
void Sync(SdlRenderer& r) {
    SDL_Rect one{0, 0, 1, 1};
    uint32_t pixel = 0;
    SDL_RenderReadPixels(r.Handle(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

// The play scene on a headless window, played to the point where every piece waits in a tray,
// then one piece picked up and held over the board.
class PlayWorld {
    std::unique_ptr<Window> window_; // first, so it outlives the renderer

public:
    explicit PlayWorld(RendererBackend backend) {
        ResetProcessState();
        Time::SetFixedStep(kStep);
        Screen::SetSize(1080, 1920);
        Resources::SetRoot(PELLAMO_ASSETS_DIR);
        dataDir_ = std::filesystem::temp_directory_path() / "pellamo-play-bench";
        std::filesystem::create_directories(dataDir_);
        Paths::SetPersistentDataPath(dataDir_.string());
        WindowOptions options;
        options.headless = true;
        options.width = 1080;
        options.height = 1920;
        window_ = Window::Create(options);
        renderer = window_ ? SdlRenderer::Create(*window_, backend) : nullptr;
        if (!renderer) return;
        fonts_ = std::make_unique<FontLibrary>(std::string(PELLAMO_ASSETS_DIR) + "/Fonts");
        UiContext::SetRenderer(renderer.get());
        UiContext::SetFonts(fonts_.get());
        Engine& engine = Engine::Get();
        SdlInputSource::Install(engine, false);
        EventSystem::Install(engine);
        UiSystem::Install(engine, nullptr, false);
        pellamo::AppSettings::SetPuzzlePiecesPerSide(15);
        engine.sceneManager().Register("Scene Play", pellamo::BuildPlayScene);
        engine.sceneManager().LoadSceneImmediate("Scene Play");
        for (int i = 0; i < 60 * 30 && !(Board() && Board()->IsPuzzleEnabled()); ++i) engine.RunFrame(kStep);
        ready = Board() && Board()->IsPuzzleEnabled() && PickUp();
    }
    ~PlayWorld() {
        Engine::Get().Shutdown();
        UiContext::SetRenderer(nullptr);
        UiContext::SetFonts(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    static JigsawPuzzleControl* Board() { return JigsawPuzzleControl::Instance(); }

    /// One frame: the finger moves a little and the first tray is kept gliding.
    void Step(int i) {
        finger_.x = 400 + 200 * static_cast<float>((i % 60) < 30 ? i % 30 : 30 - i % 30) / 30.0f;
        Input::InjectPointer(kMousePointerId, PointerPhase::Move, finger_);
        if (i % 20 == 0 && tray_) tray_->SetVelocity({i % 40 == 0 ? -1500.0f : 1500.0f, 0.0f});
        Engine::Get().RunFrame(kStep);
    }

    std::unique_ptr<SdlRenderer> renderer;
    bool ready = false;

private:
    bool PickUp() {
        for (JigsawPuzzlePart* p : Board()->AllPuzzleParts()) {
            if (p->state() != JigsawPuzzlePart::State::Docked) continue;
            const Vector2 s = Screen::WorldToScreen(p->node().position().xy());
            if (s.x < 80 || s.x > 1000) continue;
            Input::InjectPointer(kMousePointerId, PointerPhase::Down, s);
            Engine::Get().RunFrame(kStep);
            for (int k = 1; k <= 20; ++k) {
                finger_ = {s.x + (400 - s.x) * k / 20.0f, s.y + (700 - s.y) * k / 20.0f};
                Input::InjectPointer(kMousePointerId, PointerPhase::Move, finger_);
                Engine::Get().RunFrame(kStep);
            }
            held_ = p;
            break;
        }
        const auto& controls = Board()->dockManager->dockControls;
        if (controls && !controls->empty() && (*controls)[0]) tray_ = (*controls)[0]->GetComponent<ScrollRect>();
        return held_ && held_->state() == JigsawPuzzlePart::State::Dragging && tray_;
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<FontLibrary> fonts_;
    Ref<JigsawPuzzlePart> held_;
    ScrollRect* tray_ = nullptr;
    Vector2 finger_;
};

// The CPU side of a frame: update, sequences, layout, after-layout work and the draw list (quads
// recorded, nothing rasterised).
void PlayFrameCpu(benchmark::State& state) {
    PlayWorld world(RendererBackend::Software);
    if (!world.ready) {
        state.SkipWithError("play scene did not reach play");
        return;
    }
    RecordingRenderer recorder;
    std::vector<double> times;
    int i = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        world.Step(i++);
        recorder.ClearCommands();
        recorder.BeginFrame({0, 0, 0, 255});
        UiDrawPass::DrawCanvases(recorder);
        const auto t1 = Clock::now();
        times.push_back(Ms(t1 - t0));
        state.SetIterationTime(times.back() / 1000.0);
    }
    state.counters["median_ms"] = Percentile(times, 0.5);
    state.counters["p99_ms"] = Percentile(times, 0.99);
    state.counters["quads"] = static_cast<double>(recorder.Draws().size());
    state.counters["batches"] = recorder.BatchesThisFrame();
}

// Drawing that frame on a real renderer, against a bare clear-and-present of the same target.
void PlayFrameDraw(benchmark::State& state, RendererBackend backend) {
    PlayWorld world(backend);
    if (!world.ready) {
        state.SkipWithError("renderer or play scene not available");
        return;
    }
    SdlRenderer& r = *world.renderer;
    std::vector<double> bare, full;
    int i = 0;
    for (auto _ : state) {
        world.Step(i++);
        const auto t0 = Clock::now();
        r.BeginFrame({20, 20, 30, 255});
        Sync(r);
        r.Present();
        Sync(r);
        const auto t1 = Clock::now();
        r.BeginFrame({20, 20, 30, 255});
        UiDrawPass::DrawCanvases(r);
        Sync(r);
        r.Present();
        Sync(r);
        const auto t2 = Clock::now();
        bare.push_back(Ms(t1 - t0));
        full.push_back(Ms(t2 - t1));
        state.SetIterationTime(full.back() / 1000.0);
    }
    state.SetLabel(r.Name());
    state.counters["median_ms"] = Percentile(full, 0.5);
    state.counters["bare_median_ms"] = Percentile(bare, 0.5);
    state.counters["ratio"] = Percentile(full, 0.5) / std::max(1e-9, Percentile(bare, 0.5));
    state.counters["geometry_calls"] = r.GeometryCallsThisFrame();
}

// Bytes held for the piece images of a 15×15 puzzle once play has started (GPU pages, CPU pages
// left, the highlighted image of the held piece), beside one copy of all piece pixels.
void PieceImageMemory(benchmark::State& state) {
    PlayWorld world(RendererBackend::Software);
    if (!world.ready) {
        state.SkipWithError("play scene did not reach play");
        return;
    }
    JigsawPuzzleControl& board = *PlayWorld::Board();
    const auto& textures = *board.GetComponent<pellamo::PuzzlePieceTextures>();
    const auto& layer = *board.node().Find("Placed Pieces")->GetComponent<pellamo::PuzzleBoardLayerImage>();
    const pellamo::PieceAtlas& atlas = *board.pieceAtlas();
    for (auto _ : state) benchmark::DoNotOptimize(textures.ByteSize());
    const double onePiece = static_cast<double>(atlas.Slot(0).width) * atlas.Slot(0).height * 4;
    state.counters["piece_px"] = atlas.Slot(0).width;
    state.counters["piece_images_MB"] = static_cast<double>(textures.ByteSize()) / 1e6;
    state.counters["one_copy_MB"] = onePiece * atlas.SlotCount() / 1e6;
    state.counters["copies"] = static_cast<double>(textures.ByteSize()) / (onePiece * atlas.SlotCount());
    state.counters["cpu_atlas_MB"] = static_cast<double>(atlas.ByteSize()) / 1e6;
    state.counters["pages"] = textures.PageTextureCount();
    state.counters["board_layer_MB"] = static_cast<double>(layer.ByteSize()) / 1e6;
}

} // namespace

BENCHMARK(PlayFrameCpu)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlayFrameDraw, opengl, RendererBackend::Gpu)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlayFrameDraw, software, RendererBackend::Software)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(PieceImageMemory)->Iterations(1);
