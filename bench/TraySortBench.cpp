// Sorting the trays of a 30×30 board (900 waiting pieces): the order alone (TrayOrder), the
// dominant colour of every cell read from the shipped default picture (once per board), and the
// whole sort in the real play scene: the button's press, the pieces shrinking away, the docks
// dealt out again and the pieces growing back, frame by frame (the first sort reads the colours).

#include <benchmark/benchmark.h>

#include "BenchFrames.h"
#include "BenchInputs.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "board/JigsawPuzzleControl.h"
#include "handling/TrayOrder.h"
#include "handling/TraySortButton.h"
#include "pieceimage/PieceColour.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/io/Resources.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RecordingRenderer.h"

namespace {

using namespace platform;
using namespace benchframes;

constexpr int kSide = 30;

std::vector<pellamo::TrayEntry> Entries() {
    const std::vector<pellamo::PieceColour> colours =
        pellamo::DominantColours(benchinputs::DefaultPicture(), kSide, kSide);
    std::vector<pellamo::TrayEntry> entries;
    for (int cell = 0; cell < kSide * kSide; ++cell) {
        const int x = cell % kSide, y = cell / kSide;
        entries.push_back(
            {cell, x == 0 || y == 0 || x == kSide - 1 || y == kSide - 1, colours[static_cast<std::size_t>(cell)]});
    }
    std::shuffle(entries.begin(), entries.end(), std::mt19937(5));
    return entries;
}

void BM_TrayOrder900(benchmark::State& state) {
    const std::vector<pellamo::TrayEntry> entries = Entries();
    for (auto _ : state) benchmark::DoNotOptimize(pellamo::TrayOrder(entries));
}

void BM_DominantColours30x30(benchmark::State& state) {
    const Image& picture = benchinputs::DefaultPicture();
    for (auto _ : state) benchmark::DoNotOptimize(pellamo::DominantColours(picture, kSide, kSide));
    state.counters["picture_px"] = picture.Width();
}

// The whole sort on the real board, timed by its frames; `first` counts the colour reading in.
void BM_TraySortOnBoard900(benchmark::State& state, bool first) {
    ResetProcessState();
    Log::SetEcho(false);
    benchinputs::DefaultPicturePath();
    Time::SetFixedStep(kStep);
    Screen::SetSize(1080, 1920);
    Resources::SetRoot(PELLAMO_ASSETS_DIR);
    const std::filesystem::path data = UseTempDataDir("pellamo-tray-sort-bench", true);
    RecordingRenderer renderer;
    FontLibrary fonts(std::string(PELLAMO_ASSETS_DIR) + "/Fonts");
    InstallUi(renderer, fonts);
    pellamo::TraySortButton* button = nullptr;
    if (LoadPlayScene(kSide)) {
        auto buttons =
            pellamo::JigsawPuzzleControl::Instance()->RootSurface().GetComponentsInChildren<pellamo::TraySortButton>();
        if (!buttons.empty()) button = buttons.front();
    }
    if (!button) {
        state.SkipWithError("no sort button on a 30x30 board");
        ShutdownUi(data);
        return;
    }
    for (int i = 0; i < 30; ++i) Engine::Get().RunFrame(kStep);
    auto sortOnce = [&](double& total, double& slowest) {
        total = 0.0, slowest = 0.0;
        const auto start = Clock::now();
        button->OnClick();
        do {
            const auto frame = Clock::now();
            Engine::Get().RunFrame(kStep);
            slowest = std::max(slowest, Ms(Clock::now() - frame));
        } while (button->Sorting());
        total = Ms(Clock::now() - start);
    };
    double total = 0.0, slowest = 0.0;
    if (!first) sortOnce(total, slowest); // the colours are read here, untimed
    for (auto _ : state) {
        sortOnce(total, slowest);
        state.SetIterationTime(total / 1000.0);
    }
    state.counters["slowest_frame_ms"] = slowest;
    ShutdownUi(data);
}

} // namespace

BENCHMARK(BM_TrayOrder900)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DominantColours30x30)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TraySortOnBoard900, first_sort, true)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TraySortOnBoard900, again, false)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
