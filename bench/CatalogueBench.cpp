// Loading the catalogue table from the assets folder, as the first menu does once per process.

#include <benchmark/benchmark.h>

#include "BenchInputs.h"
#include "catalogue/PuzzleLevels.h"
#include "catalogue/SheetTable.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/io/Resources.h"

namespace {

void BM_LoadCatalogueTable(benchmark::State& state) {
    // Echo goes off before the loop, so log output is not echoed during the timed loads, and back
    // on after it, because the setting outlives this function.
    platform::Log::SetEcho(false);
    platform::ResetProcessState();
    benchinputs::UseShippedAssets();
    // Checked once before timing: a missing table ends the process with status 2 instead of
    // yielding a figure.
    if (!platform::Resources::Exists(pellamo::PuzzleLevels::kTableResPath))
        benchinputs::Missing(std::string("catalogue table ") + pellamo::PuzzleLevels::kTableResPath + " under " +
                             PELLAMO_ASSETS_DIR);
    for (auto _ : state) {
        // The SheetTable is constructed inside the loop, so its construction counts in each timed
        // load.
        pellamo::PuzzleLevels::LoadLevelsFromSheet(pellamo::SheetTable(pellamo::PuzzleLevels::kTableResPath));
        benchmark::DoNotOptimize(pellamo::PuzzleLevels::categories().size());
    }
    platform::Log::SetEcho(true);
}
BENCHMARK(BM_LoadCatalogueTable)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
