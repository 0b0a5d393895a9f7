// Zoom and hit testing on a 15×15 puzzle (225 pieces) with 100 pieces loose on the board: the CPU
// side of one frame while two fingers pinch (update, layout and building the draw list), and one
// press's hit test, which asks each piece under the finger whether its pixels are solid there.
#include <benchmark/benchmark.h>

#include "BenchFrames.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "board/JigsawPuzzleControl.h"
#include "catalogue/AppSettings.h"
#include "handling/PuzzlePartDragHandler.h"
#include "handling/ScrollViewZoom.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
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
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicHitTester.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/UiDrawPass.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneBuilders.h"

namespace {

using namespace platform;
using namespace benchframes;
using pellamo::JigsawPuzzleControl;
using pellamo::JigsawPuzzlePart;

class ZoomWorld {
public:
    ZoomWorld() {
        ResetProcessState();
        Log::SetEcho(false);
        Time::SetFixedStep(kStep);
        Screen::SetSize(1080, 1920);
        Resources::SetRoot(PELLAMO_ASSETS_DIR);
        dataDir_ = UseTempDataDir("pellamo-zoom-bench");
        fonts_ = std::make_unique<FontLibrary>(std::string(PELLAMO_ASSETS_DIR) + "/Fonts");
        InstallUi(renderer, *fonts_);
        ready = LoadPlayScene(15) && LayLoose(100);
    }
    ~ZoomWorld() { ShutdownUi(dataDir_); }

    static JigsawPuzzleControl* Board() { return JigsawPuzzleControl::Instance(); }
    static Vector2 ViewCentre() { return Screen::WorldToScreen(Board()->parentScrollView->position().xy()); }

    /// Puts two fingers down 300 px apart around the viewport's centre.
    void StartPinch() {
        const Vector2 c = ViewCentre();
        Input::InjectPointer(0, PointerPhase::Down, {c.x - 150, c.y});
        Input::InjectPointer(1, PointerPhase::Down, {c.x + 150, c.y});
        Engine::Get().RunFrame(kStep);
    }
    /// One pinch frame: the fingers breathe in and out by a few pixels.
    void PinchStep(int i) {
        const Vector2 c = ViewCentre();
        const float half = 150.0f + static_cast<float>(i % 40 < 20 ? i % 20 : 20 - i % 20) * 3.0f;
        Input::InjectPointer(0, PointerPhase::Move, {c.x - half, c.y});
        Input::InjectPointer(1, PointerPhase::Move, {c.x + half, c.y});
        Engine::Get().RunFrame(kStep);
    }
    /// Points over loose pieces, spread over their images (solid and clear parts alike).
    std::vector<Vector2> PressPoints() const {
        std::vector<Vector2> points;
        for (JigsawPuzzlePart* p : Board()->AllPuzzleParts()) {
            if (p->state() != JigsawPuzzlePart::State::Dragging || !p->puzzlePartImage) continue;
            const Rect r = p->puzzlePartImage->rect();
            for (float u : {0.1f, 0.5f, 0.85f})
                points.push_back(
                    p->puzzlePartImage->TransformPoint({r.x + r.width * u, r.y + r.height * (1 - u), 0}).xy());
        }
        return points;
    }

    RecordingRenderer renderer;
    bool ready = false;

private:
    // Lays the pieces on a lattice 1.2 cells apart over the board.
    bool LayLoose(int count) {
        JigsawPuzzleControl& board = *Board();
        benchframes::LayLoose(board, count, {10, 1.2f, {-4.5f, -4.5f}}, 60);
        int loose = 0;
        for (JigsawPuzzlePart* p : board.AllPuzzleParts()) loose += p->state() == JigsawPuzzlePart::State::Dragging;
        return loose >= count * 9 / 10;
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<FontLibrary> fonts_;
};

void BM_PinchFrameCpu(benchmark::State& state) {
    ZoomWorld world;
    if (!world.ready) {
        state.SkipWithError("play scene did not reach play");
        return;
    }
    world.StartPinch();
    int i = 0;
    for (auto _ : state) {
        world.PinchStep(i++);
        world.renderer.ClearCommands();
        world.renderer.BeginFrame({0, 0, 0, 255});
        UiDrawPass::DrawCanvases(world.renderer);
    }
    pellamo::ScrollViewZoom* zoom = pellamo::ScrollViewZoom::instance();
    state.counters["zoom"] = zoom ? zoom->CurrentZoom() : 0.0;
    state.counters["animating"] = zoom && zoom->isZooming;
}
BENCHMARK(BM_PinchFrameCpu)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_PressHitTest225(benchmark::State& state) {
    ZoomWorld world;
    if (!world.ready) {
        state.SkipWithError("play scene did not reach play");
        return;
    }
    const std::vector<Vector2> points = world.PressPoints();
    std::vector<RaycastResult> hits;
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        GraphicHitTester::RaycastAll(points[i++ % points.size()], hits);
        found += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["points"] = static_cast<double>(points.size());
    state.counters["hits_per_press"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PressHitTest225)->Unit(benchmark::kMicrosecond);

} // namespace
