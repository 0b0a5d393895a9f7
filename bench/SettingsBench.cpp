// Settings are read every frame by several components; after the first read they must cost no
// more than a cache lookup. A settings write flushes the store, so its cost is measured too.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "catalogue/AppSettings.h"
#include "platform/core/ProcessState.h"
#include "platform/io/Paths.h"
#include "platform/io/Prefs.h"

namespace {

// A fresh data folder for one benchmark, removed afterwards.
struct BenchDataFolder {
    BenchDataFolder() {
        path = (std::filesystem::temp_directory_path() / "pellamo-bench-XXXXXX").string();
        if (mkdtemp(path.data()) == nullptr) path.clear();
        platform::ResetProcessState();
        platform::Paths::SetPersistentDataPath(path);
    }
    ~BenchDataFolder() {
        platform::ResetProcessState();
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

void BM_AppSettingsCachedRead(benchmark::State& state) {
    BenchDataFolder folder;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pellamo::AppSettings::PuzzlePiecesPerSide());
        benchmark::DoNotOptimize(pellamo::AppSettings::MusicVolume());
    }
}
BENCHMARK(BM_AppSettingsCachedRead);

void BM_PrefsUncachedRead(benchmark::State& state) {
    BenchDataFolder folder;
    platform::Prefs::SetInt("PuzzlePiecesPerSide", 6);
    for (auto _ : state) benchmark::DoNotOptimize(platform::Prefs::GetInt("PuzzlePiecesPerSide", 6));
}
BENCHMARK(BM_PrefsUncachedRead);

// Each changed value is one atomic write with fsync: the price of a volume slider step.
void BM_MusicVolumeWrite(benchmark::State& state) {
    BenchDataFolder folder;
    for (int i = 0; i < 20; ++i) platform::Prefs::SetString("Key" + std::to_string(i), "some value");
    int step = 0;
    for (auto _ : state) pellamo::AppSettings::SetMusicVolume(static_cast<float>(++step % 100) / 100.0f);
}
BENCHMARK(BM_MusicVolumeWrite)->Unit(benchmark::kMicrosecond);

} // namespace
