// Baking puzzles from the shipped default picture (found by its catalogue id; a missing picture
// ends the run): single-thread time against one copy of the picture's pixels, the threaded
// speed-up, the bytes all piece images take in the atlas, and the two ways of baking a whole
// grid side by side at 6×6, 15×15 and 30×30: all pieces in one call spread over the threads, or
// piece by piece with each piece's rows split over the threads.

#include <benchmark/benchmark.h>

#include <string>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <vector>

#include "BenchInputs.h"
#include "pieceimage/BoardLayer.h"
#include "pieceimage/PieceBaker.h"
#include "pieceimage/PieceHighlight.h"
#include "pieceimage/TestLocks.h"

namespace {

using pellamo::PieceBaker;

constexpr int kSide = 15;

const platform::Image& Picture() {
    return benchinputs::DefaultPicture();
}

const std::vector<pellamo::PieceLocks>& Locks(int side) {
    static std::map<int, std::vector<pellamo::PieceLocks>> locks;
    auto it = locks.find(side);
    if (it == locks.end()) it = locks.emplace(side, pellamo::test::MakeTestLocks(side, side, 15)).first;
    return it->second;
}

const std::vector<pellamo::PieceLocks>& Locks() {
    return Locks(kSide);
}

double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

template <typename Fn> double Seconds(Fn&& fn) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PictureCopy(benchmark::State& state) {
    const platform::Image& picture = Picture();
    platform::Image copy(picture.Width(), picture.Height());
    for (auto _ : state) {
        std::memcpy(copy.Bytes(), picture.Bytes(), picture.ByteSize());
        benchmark::DoNotOptimize(copy.Bytes());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(picture.ByteSize()));
}
BENCHMARK(BM_PictureCopy);

// All pieces of a side × side grid in one call into a new atlas; args: side, threads.
void BM_PieceBakeAll(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    PieceBaker baker(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        pellamo::PieceAtlas atlas = baker.BakeAll(Picture(), side, side, Locks(side));
        benchmark::DoNotOptimize(atlas.Page(0).Bytes());
    }
    state.counters["pieces"] = side * side;
}
BENCHMARK(BM_PieceBakeAll)
    ->ArgsProduct({{6, 15, 30}, {1, pellamo::BakeThreadPool::DefaultThreadCount()}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Piece by piece into the slots of one atlas, each piece's rows split over the threads (the
// single-piece path used for a whole grid); arg: side.
void BM_PieceBakePerPiece(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    PieceBaker baker;
    const pellamo::PieceImageSize size = PieceBaker::PieceSize(Picture().Width(), Picture().Height(), side, side);
    pellamo::PieceAtlas atlas(side * side, size.width, size.height);
    for (auto _ : state) {
        for (int i = 0; i < side * side; ++i)
            baker.BakeInto(Picture(), {i % side, i / side, side, side, Locks(side)[static_cast<std::size_t>(i)]},
                           atlas.SlotView(i));
        benchmark::DoNotOptimize(atlas.Page(0).Bytes());
    }
    state.counters["pieces"] = side * side;
    state.counters["threads"] = baker.ThreadCount();
}
BENCHMARK(BM_PieceBakePerPiece)->Arg(6)->Arg(15)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();

// Making and freeing a new atlas for a side × side grid (what a new puzzle pays before baking).
void BM_PieceAtlasFresh(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const pellamo::PieceImageSize size = PieceBaker::PieceSize(Picture().Width(), Picture().Height(), side, side);
    std::size_t bytes = 0;
    for (auto _ : state) {
        pellamo::PieceAtlas atlas(side * side, size.width, size.height);
        bytes = atlas.ByteSize();
        benchmark::DoNotOptimize(atlas.Page(0).Bytes());
    }
    state.counters["atlas_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_PieceAtlasFresh)->Arg(15)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each cut style's whole-board bake against the classic cut, interleaved in one run so the
// machine's mood weighs on all alike: median milliseconds per style and each one's ratio to the
// classic cut.
void BM_CutStyleBake(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    PieceBaker baker;
    const auto styles = pellamo::AllCutStyles();
    std::vector<pellamo::PieceAtlas> atlases(styles.size());
    std::vector<std::vector<double>> samples(styles.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < styles.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            baker.BakeAll(Picture(), side, side, Locks(side), atlases[i], pellamo::PieceAtlas::kDefaultPageSize,
                          PieceBaker::kMinPieceSize, pellamo::PieceCut{styles[i], 99});
            samples[i].push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            benchmark::DoNotOptimize(atlases[i].Page(0).Bytes());
        }
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double classic = median(samples[0]);
    for (std::size_t i = 0; i < styles.size(); ++i) {
        const std::string name(pellamo::CutStyleName(styles[i]));
        state.counters[name + "_ms"] = median(samples[i]);
        if (i > 0 && classic > 0) state.counters[name + "_x"] = median(samples[i]) / classic;
    }
}
BENCHMARK(BM_CutStyleBake)->Arg(15)->Arg(30)->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same bake into the atlas of the previous one (replay or next puzzle of the same size).
void BM_PieceBakeAllReused(benchmark::State& state) {
    PieceBaker baker(static_cast<int>(state.range(0)));
    pellamo::PieceAtlas atlas;
    for (auto _ : state) {
        baker.BakeAll(Picture(), kSide, kSide, Locks(), atlas);
        benchmark::DoNotOptimize(atlas.Page(0).Bytes());
    }
}
BENCHMARK(BM_PieceBakeAllReused)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(pellamo::BakeThreadPool::DefaultThreadCount())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The figures of the report, from interleaved samples of one run: medians and their ratios.
void BM_PieceBakeSummary(benchmark::State& state) {
    const platform::Image& picture = Picture();
    platform::Image copy(picture.Width(), picture.Height());
    PieceBaker single(1), threaded;
    pellamo::PieceAtlas reused;
    std::vector<double> copies, singles, parallels, reusedParallels;
    std::size_t atlasBytes = 0;
    int pages = 0;
    for (auto _ : state) {
        for (int i = 0; i < 15; ++i) {
            copies.push_back(Seconds([&] {
                std::memcpy(copy.Bytes(), picture.Bytes(), picture.ByteSize());
                benchmark::ClobberMemory();
            }));
            singles.push_back(Seconds([&] {
                const auto atlas = single.BakeAll(picture, kSide, kSide, Locks());
                atlasBytes = atlas.ByteSize();
                pages = atlas.PageCount();
            }));
            parallels.push_back(Seconds(
                [&] { benchmark::DoNotOptimize(threaded.BakeAll(picture, kSide, kSide, Locks()).ByteSize()); }));
            reusedParallels.push_back(Seconds([&] { threaded.BakeAll(picture, kSide, kSide, Locks(), reused); }));
        }
    }
    const double copyS = Median(copies), singleS = Median(singles), parallelS = Median(parallels);
    state.counters["copy_ms"] = copyS * 1e3;
    state.counters["single_ms"] = singleS * 1e3;
    state.counters["parallel_ms"] = parallelS * 1e3;
    state.counters["single_per_copy"] = singleS / copyS;
    state.counters["threads"] = threaded.ThreadCount();
    state.counters["speedup"] = singleS / parallelS;
    state.counters["reused_parallel_ms"] = Median(reusedParallels) * 1e3;
    state.counters["speedup_aim"] = 0.6 * threaded.ThreadCount();
    state.counters["atlas_MB"] = static_cast<double>(atlasBytes) / (1024.0 * 1024.0);
    state.counters["pages"] = pages;
    state.counters["picture_px"] = picture.Width();
}
BENCHMARK(BM_PieceBakeSummary)->Iterations(1)->Unit(benchmark::kMillisecond);

// Placing every piece of the 15×15 puzzle into a picture-sized board layer and painting it (the
// finished board).
void BM_PieceBoardLayerPlaceAll(benchmark::State& state) {
    const platform::Image& picture = Picture();
    pellamo::BoardLayer layer(picture.Width(), picture.Height(), kSide, kSide);
    platform::Image painted;
    for (auto _ : state) {
        layer.Clear();
        for (int i = 0; i < kSide * kSide; ++i) layer.Place(i % kSide, i / kSide, Locks()[static_cast<std::size_t>(i)]);
        layer.PaintRect(picture, {0, 0, layer.Width(), layer.Height()}, painted);
        benchmark::DoNotOptimize(painted.Bytes());
    }
}
BENCHMARK(BM_PieceBoardLayerPlaceAll)->Unit(benchmark::kMillisecond);

// Deriving the highlighted image of one piece when it is picked up.
void BM_PieceHighlight(benchmark::State& state) {
    PieceBaker baker(1);
    const platform::Image piece = baker.Bake(Picture(), {7, 7, kSide, kSide, Locks()[7 * kSide + 7]});
    for (auto _ : state) benchmark::DoNotOptimize(pellamo::PieceHighlight::MakeHighlighted(piece).Bytes());
}
BENCHMARK(BM_PieceHighlight)->Unit(benchmark::kMicrosecond);

} // namespace
