// The frame of a tap that turns a piece on a board with turned pieces (15 × 15 and 30 × 30): the
// press, the release that turns the piece and starts its animation, and the animation's frames,
// against the frame of a tap on the same board with nothing turning. CPU side only (update,
// layout, the draw list), as the play-frame bench measures it.
#include <benchmark/benchmark.h>

#include "BenchFrames.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "BenchInputs.h"
#include "board/JigsawPuzzleControl.h"
#include "catalogue/PlayStyleSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UiDrawPass.h"

namespace {

using namespace platform;
using namespace benchframes;
using pellamo::JigsawPuzzleControl;
using pellamo::JigsawPuzzlePart;

// The play scene of a side × side board with turned pieces, every piece in a tray.
class TurnWorld {
    std::unique_ptr<Window> window_;

public:
    explicit TurnWorld(int side) {
        ResetProcessState();
        benchinputs::DefaultPicturePath();
        Time::SetFixedStep(kStep);
        Screen::SetSize(1080, 1920);
        benchinputs::UseShippedAssets();
        dataDir_ = UseTempDataDir("pellamo-turn-bench", true);
        WindowOptions options;
        options.headless = true;
        options.width = 1080;
        options.height = 1920;
        window_ = Window::Create(options);
        renderer_ = window_ ? SdlRenderer::Create(*window_, RendererBackend::Software) : nullptr;
        if (!renderer_) return;
        fonts_ = std::make_unique<FontLibrary>(std::string(PELLAMO_ASSETS_DIR) + "/Fonts");
        InstallUi(*renderer_, *fonts_);
        pellamo::PlayStyleSettings::SetRotatePieces(true);
        ready = LoadPlayScene(side) && FindTarget();
        for (int i = 0; i < 60 && ready; ++i) Frame(); // the drop-down's last moves end
    }
    ~TurnWorld() { ShutdownUi(dataDir_); }

    /// One frame, timed in this thread's CPU milliseconds, the draw list included.
    double Frame() {
        const double c0 = ThreadCpuMs();
        Engine::Get().RunFrame(kStep);
        recorder_.ClearCommands();
        recorder_.BeginFrame({0, 0, 0, 255});
        UiDrawPass::DrawCanvases(recorder_);
        return ThreadCpuMs() - c0;
    }
    /// A press on the target piece, then its release, a frame each; answers the release frame.
    double Tap() {
        Input::InjectPointer(kMousePointerId, PointerPhase::Down, at_);
        Frame();
        Input::InjectPointer(kMousePointerId, PointerPhase::Up, at_);
        return Frame();
    }
    int Turn() const { return target_ ? target_->turn() : -1; }

    bool ready = false;

private:
    // A piece waiting in a tray well inside the window.
    bool FindTarget() {
        for (JigsawPuzzlePart* p : JigsawPuzzleControl::Instance()->AllPuzzleParts()) {
            if (p->state() != JigsawPuzzlePart::State::Docked) continue;
            const Vector2 s = Screen::WorldToScreen(p->node().position().xy());
            if (s.x < 120 || s.x > 960) continue;
            target_ = p;
            at_ = s;
            return true;
        }
        return false;
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<FontLibrary> fonts_;
    RecordingRenderer recorder_;
    Ref<JigsawPuzzlePart> target_;
    Vector2 at_;
};

void TurnTapFrame(benchmark::State& state, int side) {
    TurnWorld world(side);
    if (!world.ready) {
        state.SkipWithError("play scene did not reach play");
        return;
    }
    std::vector<double> taps, animation, still;
    int turns = 0;
    for (auto _ : state) {
        const int before = world.Turn();
        taps.push_back(world.Tap());
        turns += world.Turn() != before;
        for (int k = 0; k < 12; ++k) animation.push_back(world.Frame()); // 0.15 s at 60 frames a second
        for (int k = 0; k < 4; ++k) still.push_back(world.Frame());
        state.SetIterationTime(taps.back() / 1000.0);
    }
    state.counters["tap_median_ms"] = Percentile(taps, 0.5);
    state.counters["tap_max_ms"] = Percentile(taps, 1.0);
    state.counters["turning_median_ms"] = Percentile(animation, 0.5);
    state.counters["turning_p99_ms"] = Percentile(animation, 0.99);
    state.counters["still_median_ms"] = Percentile(still, 0.5);
    state.counters["turns"] = turns;
    state.counters["pieces"] = side * side;
}

BENCHMARK_CAPTURE(TurnTapFrame, 15x15, 15)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TurnTapFrame, 30x30, 30)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace
