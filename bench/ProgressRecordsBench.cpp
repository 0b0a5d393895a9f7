// The progress file with many records: reading it and writing it back must stay linear in the
// number of records (5,000 and 50,000 here, far beyond what a player collects).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "catalogue/PuzzleProgressSaver.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/io/Paths.h"

namespace {

using pellamo::PuzzleProgressSaver;

// A data folder whose progress file holds `count` records.
void PrepareFile(int count) {
    platform::Log::SetEcho(false);
    platform::ResetProcessState();
    const auto folder = std::filesystem::temp_directory_path() / "pellamo-bench-progress";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    platform::Paths::SetPersistentDataPath(folder.string());
    std::ofstream out(PuzzleProgressSaver::FilePath());
    out << "{";
    for (int i = 0; i < count; ++i) {
        const std::string id = "puzzle-" + std::to_string(i);
        out << (i ? ",\n" : "\n") << "  \"" << id << "\": {\"Id\": \"" << id
            << "\", \"ColumnCount\": 6, \"RowCount\": 6, \"Progress\": 50, \"PuzzleTimeSecs\": " << i
            << ", \"LastUpdated\": \"2026-12-25T10:00:00+01:00\"}";
    }
    out << "\n}\n";
}

void BM_ProgressFileLoad(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    PrepareFile(count);
    for (auto _ : state) {
        PuzzleProgressSaver::Forget();
        benchmark::DoNotOptimize(PuzzleProgressSaver::Load());
    }
    state.SetComplexityN(count);
    platform::Log::SetEcho(true);
}
BENCHMARK(BM_ProgressFileLoad)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// One change of one record: the whole file is rewritten (and fsynced), as every board save does.
void BM_ProgressRecordWrite(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    PrepareFile(count);
    PuzzleProgressSaver::EnsureLoaded();
    int seconds = 0;
    for (auto _ : state) benchmark::DoNotOptimize(PuzzleProgressSaver::SetPuzzleProgress("puzzle-7", 6, 60, ++seconds));
    state.SetComplexityN(count);
    platform::Log::SetEcho(true);
}
BENCHMARK(BM_ProgressRecordWrite)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace
