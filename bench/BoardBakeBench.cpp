// The board building a new grid as a new puzzle or the next one does (Generate: the pieces'
// nodes, their shapes and the bake of every piece image into the board's atlas), at 6×6, 15×15
// and 30×30 from the shipped default picture, so its growth with the pieces reads from one run;
// and at 30×30 from a picture with a large master (the swan, 1944 px), which boards above 15 a
// side cut.
// Each grid bakes into new atlas pages, as in the game, where the pages are freed after upload.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchInputs.h"
#include "board/JigsawPuzzleControl.h"
#include "catalogue/AppSettings.h"
#include "catalogue/PuzzleLevels.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/io/Paths.h"
#include "support/BoardSceneSetup.h"

namespace {

using pellamo::JigsawPuzzleControl;

// A fresh process with the board scene whose board has started a side × side puzzle on the
// default picture; null when it did not.
JigsawPuzzleControl* StartBoard(int side, const std::filesystem::path& folder, const char* puzzleId = nullptr) {
    benchinputs::DefaultPicture();
    platform::Log::SetEcho(false);
    platform::ResetProcessState();
    platform::Time::SetFixedStep(1.0 / 60.0);
    platform::Screen::SetSize(1080, 1920);
    benchinputs::UseShippedAssets();
    std::filesystem::remove_all(folder);
    platform::Paths::SetPersistentDataPath(folder.string());
    pellamo::AppSettings::SetPuzzlePiecesPerSide(side);
    if (puzzleId) pellamo::PuzzleLevels::SetCurrentPuzzleInfo(pellamo::PuzzleLevels::FindPuzzleInfo(puzzleId));
    auto& engine = platform::Engine::Get();
    engine.sceneManager().Register("Board Bake Bench",
                                   [](platform::Scene& scene) { testsupport::BuildBoardScene(scene, true); });
    engine.sceneManager().LoadSceneImmediate("Board Bake Bench");
    // The board starts the current puzzle within its first frames.
    JigsawPuzzleControl* board = nullptr;
    for (int i = 0; i < 600 && !(board && board->columnCount() == side); ++i) {
        engine.RunFrame(1.0 / 60.0);
        board = JigsawPuzzleControl::Instance();
    }
    return board && board->columnCount() == side ? board : nullptr;
}

void EndBoard(const std::filesystem::path& folder) {
    platform::ResetProcessState();
    std::filesystem::remove_all(folder);
    platform::Log::SetEcho(true);
}

std::filesystem::path BenchFolder() {
    return std::filesystem::temp_directory_path() / "pellamo-board-bake-bench";
}

void GenerateRuns(benchmark::State& state, const char* puzzleId) {
    const int side = static_cast<int>(state.range(0));
    JigsawPuzzleControl* board = StartBoard(side, BenchFolder(), puzzleId);
    if (!board) {
        state.SkipWithError("the board did not start its puzzle");
    } else {
        for (auto _ : state) {
            board->Generate(side, side);
            state.PauseTiming();
            // The drawer frees the pages once uploaded, so the game's next grid bakes into new ones.
            board->pieceAtlas()->ReleasePages();
            platform::Engine::Get().RunFrame(1.0 / 60.0); // the old pieces are destroyed at the frame's end
            state.ResumeTiming();
        }
        state.counters["pieces"] = side * side;
        state.counters["picture_px"] = board->puzzleHintTexture()->Width();
    }
    EndBoard(BenchFolder());
}

void BM_BoardGenerate(benchmark::State& state) {
    GenerateRuns(state, nullptr);
}
BENCHMARK(BM_BoardGenerate)->Arg(6)->Arg(15)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BoardGenerateLargeMaster(benchmark::State& state) {
    GenerateRuns(state, "82f2fbe5-f226-4ea6-85f9-2ffe70fec698"); // the swan by the lake
}
BENCHMARK(BM_BoardGenerateLargeMaster)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bake alone of the board's grid (into new pages, as after an upload), to hold beside
// BM_PieceBakeAll of the same size and thread count.
void BM_BoardBakeGridPieces(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    JigsawPuzzleControl* board = StartBoard(side, BenchFolder());
    if (!board) {
        state.SkipWithError("the board did not start its puzzle");
    } else {
        for (auto _ : state) {
            state.PauseTiming();
            board->pieceAtlas()->ReleasePages();
            state.ResumeTiming();
            board->BakeGridPieces();
        }
        state.counters["pieces"] = side * side;
        state.counters["threads"] = board->pieceBaker().ThreadCount();
    }
    EndBoard(BenchFolder());
}
BENCHMARK(BM_BoardBakeGridPieces)->Arg(6)->Arg(15)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
