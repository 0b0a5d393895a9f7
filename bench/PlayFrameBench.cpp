// One frame of play on a 15×15 puzzle (225 pieces; the CPU side also at 6×6 and 30×30, so its
// growth with the pieces reads from one run, and the drawing at 30×30 too): one piece held under the finger and moving,
// one tray gliding; the "Shadows" variants first lay 40 pieces loose on the board, each casting
// its soft shadow (blurred once, then drawn from the cache). Measures the CPU side (update, layout
// and building the draw list), the drawing of that frame against a bare clear-and-present on the
// OpenGL (llvmpipe) and software renderers, and the memory every piece image takes.
#include <benchmark/benchmark.h>

#include "BenchFrames.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "BenchInputs.h"
#include "board/JigsawPuzzleControl.h"
#include "board/PuzzleBoardLayerImage.h"
#include "board/PuzzlePieceTextures.h"
#include "catalogue/AppSettings.h"
#include "handling/JigsawDockManager.h"
#include "handling/PuzzlePartDockControl.h"
#include "handling/PuzzlePartDragHandler.h"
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
#include "platform/ui/SoftShadow.h"
#include "platform/ui/SoftShadowCache.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/UiDrawPass.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneBuilders.h"

namespace {

using namespace platform;
using namespace benchframes;
using pellamo::JigsawPuzzleControl;
using pellamo::JigsawPuzzlePart;

constexpr int kWarmUpFrames = 60;

// The play scene on a headless window, played to the point where every piece waits in a tray,
// then `loose` pieces laid loose on the board and one piece picked up and held over the board.
class PlayWorld {
    std::unique_ptr<Window> window_; // first, so it outlives the renderer

public:
    explicit PlayWorld(RendererBackend backend, int loose = 0, int side = 15) {
        ResetProcessState();
        benchinputs::DefaultPicturePath(); // the board would otherwise play a blank sheet
        Time::SetFixedStep(kStep);
        Screen::SetSize(1080, 1920);
        benchinputs::UseShippedAssets();
        dataDir_ = UseTempDataDir("pellamo-play-bench");
        WindowOptions options;
        options.headless = true;
        options.width = 1080;
        options.height = 1920;
        window_ = Window::Create(options);
        renderer = window_ ? SdlRenderer::Create(*window_, backend) : nullptr;
        if (!renderer) return;
        const std::string fonts = std::string(PELLAMO_ASSETS_DIR) + "/Fonts";
        if (!std::filesystem::is_directory(fonts)) benchinputs::Missing("font folder " + fonts);
        fonts_ = std::make_unique<FontLibrary>(fonts);
        InstallUi(*renderer, *fonts_);
        ready = LoadPlayScene(side) && LayLoose(loose) && PickUp() && WarmShadows();
    }
    ~PlayWorld() { ShutdownUi(dataDir_); }

    static JigsawPuzzleControl* Board() { return JigsawPuzzleControl::Instance(); }

    /// One frame: the finger moves a little and the first tray is kept gliding.
    void Step(int i) {
        finger_.x = 400 + 200 * static_cast<float>((i % 60) < 30 ? i % 30 : 30 - i % 30) / 30.0f;
        Input::InjectPointer(kMousePointerId, PointerPhase::Move, finger_);
        if (i % 20 == 0 && tray_) tray_->SetVelocity({i % 40 == 0 ? -1500.0f : 1500.0f, 0.0f});
        Engine::Get().RunFrame(kStep);
    }

    /// Soft shadows that draw now (blur above zero).
    static int ShadowCount() {
        int n = 0;
        for (SoftShadow* e : Board()->RootSurface().GetComponentsInChildren<SoftShadow>()) n += e->blurSize > 0.0f;
        return n;
    }
    /// Pieces lying loose on the board (dragged there and let go).
    int LooseCount() const {
        int n = 0;
        for (JigsawPuzzlePart* p : Board()->AllPuzzleParts())
            n += p->state() == JigsawPuzzlePart::State::Dragging && p != held_.Get();
        return n;
    }

    std::unique_ptr<SdlRenderer> renderer;
    bool ready = false;

private:
    // Lays the pieces on a lattice 1.5 cells apart over the board, so no two lie in their
    // joining place.
    bool LayLoose(int count) {
        benchframes::LayLoose(*Board(), count, {8, 1.5f, {-3.5f, -2.0f}}, 30);
        return LooseCount() == count;
    }

    // The first drawn frame blurs every shadow once; later frames find them in the cache.
    bool WarmShadows() {
        for (int i = 0; i < 10; ++i) Engine::Get().RunFrame(kStep); // lift animations end
        renderer->BeginFrame({0, 0, 0, 255});
        UiDrawPass::DrawCanvases(*renderer);
        renderer->Present();
        return true;
    }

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
// recorded, nothing rasterised), after a second of untimed play.
void PlayFrameCpu(benchmark::State& state, int loose, int side) {
    PlayWorld world(RendererBackend::Software, loose, side);
    if (!world.ready) {
        state.SkipWithError("play scene did not reach play");
        return;
    }
    RecordingRenderer recorder;
    std::vector<double> times;
    int i = 0;
    // A second of play first: the frames right after setting up the scene find cold caches and
    // would stand in the p99 for something no player sees.
    for (; i < kWarmUpFrames; ++i) {
        world.Step(i);
        recorder.ClearCommands();
        recorder.BeginFrame({0, 0, 0, 255});
        UiDrawPass::DrawCanvases(recorder);
    }
    const int blursBefore = SoftShadowCache::BlurCount();
    const uint64_t revisionBefore = Node::StructureRevision();
    std::vector<double> cpuTimes;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const double c0 = ThreadCpuMs();
        world.Step(i++);
        recorder.ClearCommands();
        recorder.BeginFrame({0, 0, 0, 255});
        UiDrawPass::DrawCanvases(recorder);
        cpuTimes.push_back(ThreadCpuMs() - c0);
        const auto t1 = Clock::now();
        times.push_back(Ms(t1 - t0));
        state.SetIterationTime(times.back() / 1000.0);
    }
    state.counters["median_ms"] = Percentile(times, 0.5);
    state.counters["p99_ms"] = Percentile(times, 0.99);
    // The same frames in this thread's CPU time: what the frame costs, without the waits for a
    // core that a busy machine adds to the wall-clock tail.
    state.counters["cpu_median_ms"] = Percentile(cpuTimes, 0.5);
    state.counters["cpu_p99_ms"] = Percentile(cpuTimes, 0.99);
    // Beside it, the same ratio for a fixed piece of work as long as the median frame: the part
    // of the frames' tail that comes from the machine (other processes, interrupts), not the game.
    state.counters["cpu_p99_ratio"] = Percentile(cpuTimes, 0.99) / std::max(1e-9, Percentile(cpuTimes, 0.5));
    state.counters["fixed_work_p99_ratio"] =
        FixedWorkP99Ratio(Percentile(cpuTimes, 0.5), static_cast<int>(cpuTimes.size()));
    // The slowest frame on its own, which the percentiles may or may not catch (the autosave
    // every 10 s of wall time only serialises here; its write and fsync run on the writer thread).
    state.counters["max_ms"] = times.empty() ? 0.0 : *std::max_element(times.begin(), times.end());
    state.counters["quads"] = static_cast<double>(recorder.Draws().size());
    state.counters["batches"] = recorder.BatchesThisFrame();
    state.counters["loose"] = world.LooseCount();
    state.counters["shadows"] = PlayWorld::ShadowCount();
    state.counters["blurs_while_timed"] = SoftShadowCache::BlurCount() - blursBefore;
    state.counters["pieces"] = side * side;
    state.counters["tree_changes"] = static_cast<double>(Node::StructureRevision() - revisionBefore);
}

// Drawing that frame on a real renderer, against a bare clear-and-present of the same target.
void PlayFrameDraw(benchmark::State& state, RendererBackend backend, int loose, int side = 15) {
    PlayWorld world(backend, loose, side);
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
    state.counters["shadows"] = PlayWorld::ShadowCount();
    state.counters["pieces"] = side * side;
}

// Bytes held for the piece images of a side × side puzzle once play has started (GPU pages, CPU
// pages left, the highlighted image of the held piece), beside one copy of all piece pixels, and
// the picture's own copy; arg: side.
void PieceImageMemory(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    PlayWorld world(RendererBackend::Software, 0, side);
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
    const platform::Image* picture = board.puzzleHintTexture().get();
    state.counters["picture_MB"] = picture ? static_cast<double>(picture->ByteSize()) / 1e6 : 0.0;
}

} // namespace

BENCHMARK_CAPTURE(PlayFrameCpu, held_6x6, 0, 6)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlayFrameCpu, held_15x15, 0, 15)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlayFrameCpu, held_30x30, 0, 30)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlayFrameCpu, Shadows40, 40, 15)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlayFrameDraw, opengl, RendererBackend::Gpu, 0)
    ->UseManualTime()
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlayFrameDraw, software, RendererBackend::Software, 0)
    ->UseManualTime()
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlayFrameDraw, software_30x30, RendererBackend::Software, 0, 30)
    ->UseManualTime()
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlayFrameDraw, opengl_30x30, RendererBackend::Gpu, 0, 30)
    ->UseManualTime()
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlayFrameDraw, opengl_Shadows40, RendererBackend::Gpu, 40)
    ->UseManualTime()
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlayFrameDraw, software_Shadows40, RendererBackend::Software, 40)
    ->UseManualTime()
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PieceImageMemory)->Arg(15)->Arg(30)->Iterations(1);
