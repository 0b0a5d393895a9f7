// Saving and restoring a board with 8/9 of its pieces loose or grouped (at 15 × 15: 100 loose,
// 25 groups of four, 25 pieces left in the docks): one save writes the progress record and the
// save file; one restore reads both and rebuilds the board frame by frame until it reports itself
// loaded (the pieces' images are baked again, as when the game opens a saved puzzle). Restores
// run at 6 × 6, 15 × 15 and 30 × 30 so their growth reads from one run.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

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

// Restores of a side × side board; arg: side.
void BM_RestorePuzzle(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    JigsawPuzzleControl* board = SavedBoardOrSkip(state, side);
    if (!board) return;
    const std::string id = pellamo::PuzzleLevels::kDefaultPuzzleId;
    for (auto _ : state) {
        pellamo::PuzzleProgressSaver::Load(); // the next process reads the progress file again
        if (!board->RestorePuzzleOfSize(id, side) || !RunUntilLoaded(*board)) {
            state.SkipWithError("the restore did not finish");
            break;
        }
    }
    state.counters["pieces"] = side * side;
    EndBench();
}
BENCHMARK(BM_RestorePuzzle)
    ->Arg(6)
    ->Arg(15)
    ->Arg(30)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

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
