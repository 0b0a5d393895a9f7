// Saving and restoring a board with 8/9 of its pieces loose or grouped (at 15 × 15: 100 loose,
// 25 groups of four, 25 pieces left in the docks): one save writes the progress record and the
// save file; one restore reads both and rebuilds the board frame by frame until it reports itself
// loaded (the pieces' images are baked again and sent to the renderer's textures, each frame
// drawn, as when the game opens a saved puzzle). Restores run at 6 × 6, 15 × 15 and 30 × 30 so
// their growth reads from one run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzlePart.h"
#include "board/PuzzleSaver.h"
#include "catalogue/AppSettings.h"
#include "catalogue/PuzzleProgressSaver.h"
#include "handling/JigsawPuzzleGroup.h"
#include "handling/PuzzlePartDock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/io/FileWriteQueue.h"
#include "platform/io/Paths.h"
#include "platform/io/Resources.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/SoftShadowCache.h"
#include "platform/ui/UiSystem.h"
#include "BenchFrames.h"
#include "BenchInputs.h"
#include "support/BoardSceneSetup.h"

namespace {

using pellamo::JigsawPuzzleControl;
using pellamo::JigsawPuzzlePart;
using State = JigsawPuzzlePart::State;

constexpr int kSide = 15;

bool RunUntilLoaded(JigsawPuzzleControl& board) {
    bool loaded = false;
    const platform::Subscription sub = board.onPuzzleLoaded.Subscribe([&loaded] { loaded = true; });
    for (int i = 0; i < 3000 && !loaded; ++i) platform::Engine::Get().RunFrame(1.0 / 60.0);
    return loaded;
}

void TakeOut(JigsawPuzzlePart& p, platform::Node& parent) {
    if (p.dock) p.dock->RemoveDock();
    p.node().SetParent(&parent, false);
}

// side²/9 groups of 2 × 2 pieces from the bottom rows up and 4·side²/9 loose pieces from the
// cells left over; the rest stay docked.
void ArrangeBoard(JigsawPuzzleControl& board, int side) {
    platform::Node& root = *board.puzzleRootObj;
    const int groupCount = side * side / 9;
    const int looseCount = side * side * 4 / 9;
    int groups = 0;
    for (int gy = 0; gy + 1 < side && groups < groupCount; gy += 2) {
        for (int gx = 0; gx + 1 < side && groups < groupCount; gx += 2, ++groups) {
            auto& g = pellamo::JigsawPuzzleGroup::CreatePuzzleGroup(
                "Group-" + std::to_string(groups), board, root,
                {static_cast<float>(gx * 20 - 300), static_cast<float>(gy * 20 - 200)});
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    JigsawPuzzlePart& p = *board.puzzleParts(gx + dx, gy + dy);
                    TakeOut(p, g.node());
                    p.SetState(State::Grouped);
                    p.node().SetAnchoredPosition(g.AddPuzzlePartToGroup(p));
                    g.CreateShadow(p);
                }
        }
    }
    int loose = 0;
    for (JigsawPuzzlePart* p : board.AllPuzzleParts()) {
        if (loose == looseCount || p->state() != State::Docked) continue;
        TakeOut(*p, root);
        p->node().SetAnchoredPosition(
            {static_cast<float>(loose % 10) * 37.5f - 200.0f, static_cast<float>(loose / 10 % 10) * 31.25f - 150.0f});
        p->SetState(State::Dragging);
        ++loose;
    }
}

// A fresh process state, a data folder, and a board with the arrangement above, saved once.
JigsawPuzzleControl* PrepareSavedBoard(const std::filesystem::path& folder, int side = kSide) {
    platform::Log::SetEcho(false);
    platform::ResetProcessState();
    platform::Time::SetFixedStep(1.0 / 60.0);
    platform::Screen::SetSize(1080, 1920);
    benchinputs::DefaultPicturePath(); // the board would otherwise play a blank sheet
    benchinputs::UseShippedAssets();
    std::filesystem::remove_all(folder);
    platform::Paths::SetPersistentDataPath(folder.string());
    pellamo::AppSettings::SetPuzzlePiecesPerSide(side);
    auto& scenes = platform::Engine::Get().sceneManager();
    scenes.Register("Save Bench", [](platform::Scene& scene) { testsupport::BuildBoardScene(scene, true); });
    scenes.LoadSceneImmediate("Save Bench");
    JigsawPuzzleControl* board = JigsawPuzzleControl::Instance();
    if (!board || !RunUntilLoaded(*board)) return nullptr;
    for (int i = 0; i < 30; ++i) platform::Engine::Get().RunFrame(1.0 / 60.0);
    ArrangeBoard(*board, side);
    platform::Engine::Get().RunFrame(1.0 / 60.0);
    board->MarkPuzzleChanged();
    board->SavePuzzle("");
    return board;
}

std::filesystem::path BenchFolder() {
    return std::filesystem::temp_directory_path() / "pellamo-save-bench";
}

// The saved board of a bench, or null with the bench marked skipped.
JigsawPuzzleControl* SavedBoardOrSkip(benchmark::State& state, int side = kSide) {
    JigsawPuzzleControl* board = PrepareSavedBoard(BenchFolder(), side);
    if (!board) state.SkipWithError("the board did not load");
    return board;
}

void EndBench() {
    platform::ResetProcessState();
    platform::Log::SetEcho(true);
}

void BM_SavePuzzle15x15(benchmark::State& state) {
    JigsawPuzzleControl* board = SavedBoardOrSkip(state);
    if (!board) return;
    for (auto _ : state) {
        board->MarkPuzzleChanged();
        board->SavePuzzle("");
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(board->GetCurrentPuzzleNamePath("")));
    EndBench();
}
BENCHMARK(BM_SavePuzzle15x15)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// What the autosave costs the frame: the board and progress records serialised and handed to the
// background writer. The writer's own work (write, fsync, rename) is waited for outside the
// timing, so each save finds the queue empty as the next autosave, 10 s later, would.
void BM_AutosaveFrame15x15(benchmark::State& state) {
    JigsawPuzzleControl* board = SavedBoardOrSkip(state);
    if (!board) return;
    for (auto _ : state) {
        board->MarkPuzzleChanged();
        board->SavePuzzle("", platform::WriteMode::Queued);
        state.PauseTiming();
        platform::FileWriteQueue::Flush();
        state.ResumeTiming();
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(board->GetCurrentPuzzleNamePath("")));
    EndBench();
}
BENCHMARK(BM_AutosaveFrame15x15)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The frames of one restore in the play scene as the game runs it, each drawn and presented:
// the time from the restore's start to the board reporting itself loaded, and the slowest frame.
struct RestoreFrames {
    bool loaded = false;
    double totalMs = 0;
    double slowestMs = 0;
    int frames = 0;
};

RestoreFrames TimeRestore(JigsawPuzzleControl& board, const std::string& id, int side) {
    RestoreFrames out;
    bool loaded = false;
    const platform::Subscription sub = board.onPuzzleLoaded.Subscribe([&loaded] { loaded = true; });
    const auto t0 = benchframes::Clock::now();
    if (!board.RestorePuzzleOfSize(id, side)) return out;
    out.slowestMs = benchframes::Ms(benchframes::Clock::now() - t0);
    for (int i = 0; i < 3000 && !loaded; ++i) {
        const auto f0 = benchframes::Clock::now();
        platform::Engine::Get().RunFrame(1.0 / 60.0);
        out.slowestMs = std::max(out.slowestMs, benchframes::Ms(benchframes::Clock::now() - f0));
        ++out.frames;
    }
    out.totalMs = benchframes::Ms(benchframes::Clock::now() - t0);
    out.loaded = loaded;
    return out;
}

// One corner piece home, the rest left in the docks: a board with nothing loose to shadow.
void PlaceOneHome(JigsawPuzzleControl& board) {
    JigsawPuzzlePart& p = *board.puzzleParts(0, 0);
    TakeOut(p, *board.puzzleRootObj);
    p.node().SetAnchoredPosition(board.GetPuzzlePartAnchoredHomePos(p));
    p.SetState(State::Home);
}

// The play scene on a headless window with a real renderer that draws every frame, so a
// restore pays for its piece textures as in the game.
class RestoreWorld {
    std::unique_ptr<platform::Window> window_; // first, so it outlives the renderer

public:
    RestoreWorld(platform::RendererBackend backend, int side, bool arranged) {
        platform::Log::SetEcho(false);
        platform::ResetProcessState();
        benchinputs::DefaultPicturePath();
        platform::Time::SetFixedStep(benchframes::kStep);
        platform::Screen::SetSize(1080, 1920);
        benchinputs::UseShippedAssets();
        dataDir_ = benchframes::UseTempDataDir("pellamo-restore-bench", true);
        platform::WindowOptions options;
        options.headless = true;
        options.width = 1080;
        options.height = 1920;
        window_ = platform::Window::Create(options);
        renderer_ = window_ ? platform::SdlRenderer::Create(*window_, backend) : nullptr;
        if (!renderer_) return;
        fonts_ = std::make_unique<platform::FontLibrary>(std::string(PELLAMO_ASSETS_DIR) + "/Fonts");
        benchframes::InstallUi(*renderer_, *fonts_);
        platform::UiSystem::Install(platform::Engine::Get(), renderer_.get(), true);
        if (!benchframes::LoadPlayScene(side)) return;
        board = JigsawPuzzleControl::Instance();
        if (arranged) ArrangeBoard(*board, side);
        else PlaceOneHome(*board);
        platform::Engine::Get().RunFrame(benchframes::kStep);
        board->MarkPuzzleChanged();
        board->SavePuzzle("");
    }
    ~RestoreWorld() {
        benchframes::ShutdownUi(dataDir_);
        platform::ResetProcessState();
        platform::Log::SetEcho(true);
    }
    std::string RendererName() const { return renderer_ ? renderer_->Name() : "none"; }

    JigsawPuzzleControl* board = nullptr;

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<platform::SdlRenderer> renderer_;
    std::unique_ptr<platform::FontLibrary> fonts_;
};

// Restores of a side × side board in the play scene, every frame drawn; args: side, renderer
// (0 software, 1 OpenGL), arrangement (1: the loose pieces and groups above, whose soft shadows
// are blurred on their first drawn frame; 0: one piece home, the rest in the docks). The first restore of a run is the one a start of the game meets (no
// page textures yet); "first_*" reports it, the others restore over the board just restored.
void BM_RestorePuzzle(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const auto backend = state.range(1) == 0 ? platform::RendererBackend::Software : platform::RendererBackend::Gpu;
    RestoreWorld world(backend, side, state.range(2) != 0);
    if (!world.board) {
        state.SkipWithError("renderer or play scene not available");
        return;
    }
    const std::string id = pellamo::PuzzleLevels::kDefaultPuzzleId;
    std::vector<double> totals, slowest;
    const int blursBefore = platform::SoftShadowCache::BlurCount();
    for (auto _ : state) {
        pellamo::PuzzleProgressSaver::Load(); // the next process reads the progress file again
        const RestoreFrames r = TimeRestore(*world.board, id, side);
        if (!r.loaded) {
            state.SkipWithError("the restore did not finish");
            break;
        }
        totals.push_back(r.totalMs);
        slowest.push_back(r.slowestMs);
        state.SetIterationTime(r.totalMs / 1000.0);
    }
    state.SetLabel(world.RendererName());
    if (totals.empty()) return;
    state.counters["first_restore_ms"] = totals.front();
    state.counters["first_slowest_frame_ms"] = slowest.front();
    state.counters["restore_ms"] = benchframes::Percentile(totals, 0.5);
    state.counters["slowest_frame_ms"] = benchframes::Percentile(slowest, 0.5);
    state.counters["worst_frame_ms"] = *std::max_element(slowest.begin(), slowest.end());
    // Each restored loose piece's soft shadow is blurred again on its first drawn frame.
    state.counters["shadow_blurs_per_restore"] =
        static_cast<double>(platform::SoftShadowCache::BlurCount() - blursBefore) / static_cast<double>(totals.size());
    state.counters["pieces"] = side * side;
}
BENCHMARK(BM_RestorePuzzle)
    ->Args({6, 0, 1})
    ->Args({15, 0, 1})
    ->Args({30, 0, 1})
    ->Args({30, 1, 1})
    ->Args({30, 0, 0})
    ->Args({30, 1, 0})
    ->UseManualTime()
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);

// The file part of a restore alone: reading and checking the save document.
void BM_ReadSaveFile15x15(benchmark::State& state) {
    JigsawPuzzleControl* board = SavedBoardOrSkip(state);
    if (!board) return;
    const std::string path = board->GetCurrentPuzzleNamePath("");
    for (auto _ : state) {
        auto saver = pellamo::PuzzleSaver::LoadFromJsonFile(path);
        benchmark::DoNotOptimize(saver);
    }
    EndBench();
}
BENCHMARK(BM_ReadSaveFile15x15)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Saves of a side × side board, so the growth from 15 × 15 to the largest boards reads from one
// run; arg: side.
void BM_SavePuzzleOfSide(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    JigsawPuzzleControl* board = SavedBoardOrSkip(state, side);
    if (!board) return;
    for (auto _ : state) {
        board->MarkPuzzleChanged();
        board->SavePuzzle("");
    }
    state.counters["pieces"] = side * side;
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(board->GetCurrentPuzzleNamePath("")));
    EndBench();
}
BENCHMARK(BM_SavePuzzleOfSide)
    ->Arg(6)
    ->Arg(15)
    ->Arg(20)
    ->Arg(30)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
