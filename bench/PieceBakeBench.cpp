// Baking a 15×15 puzzle from a 1024² picture: single-thread time against one copy of the
// picture's pixels, the threaded speed-up, and the bytes all piece images take in the atlas.
// The picture is PELLAMO_BENCH_PICTURE if set, else the rowing boats from the assets, else noise.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "board/BoardLayer.h"
#include "board/PieceBaker.h"
#include "board/PieceHighlight.h"
#include "board/TestLocks.h"

namespace {

using pellamo::PieceBaker;

constexpr int kSide = 15;
constexpr int kPictureSize = 1024;

platform::Image NoisePicture() {
    platform::Image image(kPictureSize, kPictureSize);
    std::mt19937 random(1);
    for (int y = 0; y < kPictureSize; ++y)
        for (int x = 0; x < kPictureSize; ++x) {
            const uint32_t v = random();
            image.At(x, y) = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), 255};
        }
    return image;
}

platform::Image LoadPicture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return {};
    platform::Image image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&image.At(0, y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return image;
}

const platform::Image& Picture() {
    static const platform::Image picture = [] {
        std::string path;
        if (const char* env = std::getenv("PELLAMO_BENCH_PICTURE")) path = env;
        else path = std::string(PELLAMO_ASSETS_DIR) + "/pictures/Water/rowing-boats.jpg";
        platform::Image image = std::filesystem::exists(path) ? LoadPicture(path) : platform::Image();
        return image.Empty() ? NoisePicture() : std::move(image);
    }();
    return picture;
}

const std::vector<pellamo::PieceLocks>& Locks() {
    static const auto locks = pellamo::test::MakeTestLocks(kSide, kSide, 15);
    return locks;
}

double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

template <typename Fn>
double Seconds(Fn&& fn) {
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

void BM_PieceBakeAll(benchmark::State& state) {
    PieceBaker baker(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        pellamo::PieceAtlas atlas = baker.BakeAll(Picture(), kSide, kSide, Locks());
        benchmark::DoNotOptimize(atlas.Page(0).Bytes());
    }
    state.counters["pieces"] = kSide * kSide;
}
BENCHMARK(BM_PieceBakeAll)->Arg(1)->Arg(pellamo::BakeThreadPool::DefaultThreadCount())
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The same bake into the atlas of the previous one (replay or next puzzle of the same size).
void BM_PieceBakeAllReused(benchmark::State& state) {
    PieceBaker baker(static_cast<int>(state.range(0)));
    pellamo::PieceAtlas atlas;
    for (auto _ : state) {
        baker.BakeAll(Picture(), kSide, kSide, Locks(), atlas);
        benchmark::DoNotOptimize(atlas.Page(0).Bytes());
    }
}
BENCHMARK(BM_PieceBakeAllReused)->Arg(1)->Arg(2)->Arg(4)->Arg(pellamo::BakeThreadPool::DefaultThreadCount())
    ->Unit(benchmark::kMillisecond)->UseRealTime();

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
            parallels.push_back(Seconds([&] { benchmark::DoNotOptimize(threaded.BakeAll(picture, kSide, kSide, Locks()).ByteSize()); }));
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

// Placing every piece of the 15×15 puzzle into a picture-sized board layer (the finished board).
void BM_PieceBoardLayerPlaceAll(benchmark::State& state) {
    const platform::Image& picture = Picture();
    pellamo::BoardLayer layer(picture.Width(), picture.Height(), kSide, kSide);
    for (auto _ : state) {
        layer.Clear();
        for (int i = 0; i < kSide * kSide; ++i) layer.Place(picture, i % kSide, i / kSide, Locks()[static_cast<std::size_t>(i)]);
        benchmark::DoNotOptimize(layer.Pixels().Bytes());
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
