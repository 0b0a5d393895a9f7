// Saving and restoring a 15 × 15 board with 200 loose or grouped pieces (100 loose, 25 groups of
// four, 25 pieces left in the docks): one save writes the progress record and the save file;
// one restore reads both and rebuilds the board frame by frame until it reports itself loaded
// (the pieces' images are baked again, as when the game opens a saved puzzle).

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
#include "platform/io/Paths.h"
#include "platform/io/Resources.h"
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

// 25 groups of 2 × 2 pieces on rows 0–9 and 100 loose pieces on rows 10–14 and columns 0–9 of
// rows 0–9 left over; the last 25 pieces stay docked.
void ArrangeBoard(JigsawPuzzleControl& board) {
    platform::Node& root = *board.puzzleRootObj;
    int groups = 0;
    for (int gy = 0; gy + 1 < 10 && groups < 25; gy += 2) {
        for (int gx = 0; gx + 1 < kSide && groups < 25; gx += 2, ++groups) {
            auto& g = pellamo::JigsawPuzzleGroup::CreatePuzzleGroup("Group-" + std::to_string(groups), board, root,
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
        if (loose == 100 || p->state() != State::Docked) continue;
        TakeOut(*p, root);
        p->node().SetAnchoredPosition({static_cast<float>(loose % 10) * 37.5f - 200.0f, static_cast<float>(loose / 10) * 31.25f - 150.0f});
        p->SetState(State::Dragging);
        ++loose;
    }
}

// A fresh process state, a data folder, and a board with the arrangement above, saved once.
JigsawPuzzleControl* PrepareSavedBoard(const std::filesystem::path& folder) {
    platform::Log::SetEcho(false);
    platform::ResetProcessState();
    platform::Time::SetFixedStep(1.0 / 60.0);
    platform::Screen::SetSize(1080, 1920);
    platform::Resources::SetRoot(PELLAMO_ASSETS_DIR);
    std::filesystem::remove_all(folder);
    platform::Paths::SetPersistentDataPath(folder.string());
    pellamo::AppSettings::SetPuzzlePiecesPerSide(kSide);
    auto& scenes = platform::Engine::Get().sceneManager();
    scenes.Register("Save Bench", [](platform::Scene& scene) { testsupport::BuildBoardScene(scene, true); });
    scenes.LoadSceneImmediate("Save Bench");
    JigsawPuzzleControl* board = JigsawPuzzleControl::Instance();
    if (!board || !RunUntilLoaded(*board)) return nullptr;
    for (int i = 0; i < 30; ++i) platform::Engine::Get().RunFrame(1.0 / 60.0);
    ArrangeBoard(*board);
    platform::Engine::Get().RunFrame(1.0 / 60.0);
    board->MarkPuzzleChanged();
    board->SavePuzzle("");
    return board;
}

std::filesystem::path BenchFolder() { return std::filesystem::temp_directory_path() / "pellamo-save-bench"; }

void BM_SavePuzzle15x15(benchmark::State& state) {
    JigsawPuzzleControl* board = PrepareSavedBoard(BenchFolder());
    if (!board) {
        state.SkipWithError("the board did not load");
        return;
    }
    for (auto _ : state) {
        board->MarkPuzzleChanged();
        board->SavePuzzle("");
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(board->GetCurrentPuzzleNamePath("")));
    platform::ResetProcessState();
    platform::Log::SetEcho(true);
}
BENCHMARK(BM_SavePuzzle15x15)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RestorePuzzle15x15(benchmark::State& state) {
    JigsawPuzzleControl* board = PrepareSavedBoard(BenchFolder());
    if (!board) {
        state.SkipWithError("the board did not load");
        return;
    }
    for (auto _ : state) {
        pellamo::PuzzleProgressSaver::Load(); // the next process reads the progress file again
        if (!board->LoadPuzzle("") || !RunUntilLoaded(*board)) {
            state.SkipWithError("the restore did not finish");
            break;
        }
    }
    platform::ResetProcessState();
    platform::Log::SetEcho(true);
}
BENCHMARK(BM_RestorePuzzle15x15)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The file part of a restore alone: reading and checking the save document.
void BM_ReadSaveFile15x15(benchmark::State& state) {
    JigsawPuzzleControl* board = PrepareSavedBoard(BenchFolder());
    if (!board) {
        state.SkipWithError("the board did not load");
        return;
    }
    const std::string path = board->GetCurrentPuzzleNamePath("");
    for (auto _ : state) {
        auto saver = pellamo::PuzzleSaver::LoadFromJsonFile(path);
        benchmark::DoNotOptimize(saver);
    }
    platform::ResetProcessState();
    platform::Log::SetEcho(true);
}
BENCHMARK(BM_ReadSaveFile15x15)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
