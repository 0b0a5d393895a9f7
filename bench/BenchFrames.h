#pragma once
// BenchFrames: what the frame benchmarks share: the fixed step, the frame-time figures, the GPU
// wait, the engine's UI systems on a given renderer, and laying pieces loose on the board the
// way a finger would.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "board/JigsawPuzzleControl.h"
#include "catalogue/AppSettings.h"
#include "handling/PuzzlePartDragHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/input/SdlInputSource.h"
#include "platform/io/Paths.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneBuilders.h"

namespace benchframes {

using Clock = std::chrono::steady_clock;

/// The fixed frame step every frame benchmark runs at (60 frames a second).
inline constexpr double kStep = 1.0 / 60.0;

/// The value below which the share `p` of `v` lies (0 for no values).
inline double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

/// CPU time this thread has used, in milliseconds: a frame measured by it leaves out the time the
/// thread waited while other processes ran (on a loaded machine that wait is most of a slow frame).
inline double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

/// The p99 over the median of `count` runs of one fixed piece of work (integer arithmetic and
/// scattered writes into 1 MB, sized to take about `medianMs` of thread CPU time), timed as the
/// frames are: what this machine adds to the tail of work that never changes, the floor under
/// any frame's ratio (0 when `medianMs` or `count` is 0).
inline double FixedWorkP99Ratio(double medianMs, int count) {
    if (medianMs <= 0.0 || count <= 0) return 0.0;
    std::vector<uint32_t> memory(1u << 18);
    uint64_t x = 1;
    auto work = [&](long steps) {
        for (long i = 0; i < steps; ++i) {
            x = x * 6364136223846793005ULL + 1442695040888963407ULL;
            ++memory[(x >> 40) & (memory.size() - 1)];
        }
    };
    constexpr long kProbe = 200000;
    const double p0 = ThreadCpuMs();
    work(kProbe);
    const double perStep = std::max(1e-9, (ThreadCpuMs() - p0) / kProbe);
    const long steps = std::max(1L, static_cast<long>(medianMs / perStep));
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        const double c0 = ThreadCpuMs();
        work(steps);
        times.push_back(ThreadCpuMs() - c0);
    }
    volatile uint64_t sink = x + memory[0];
    (void)sink;
    return Percentile(times, 0.99) / std::max(1e-9, Percentile(times, 0.5));
}

/// `d` in milliseconds.
inline double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

/// Waits until the GPU has finished the frame (by reading one pixel back), so GPU timings are honest.
inline void Sync(platform::SdlRenderer& r) {
    SDL_Rect one{0, 0, 1, 1};
    uint32_t pixel = 0;
    SDL_RenderReadPixels(r.Handle(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

/// A data folder named `name` in the temp folder, made the game's persistent data path;
/// emptied first when `fresh`.
inline std::filesystem::path UseTempDataDir(const std::string& name, bool fresh = false) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
    if (fresh) std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    platform::Paths::SetPersistentDataPath(dir.string());
    return dir;
}

/// Draws the UI with `renderer` and `fonts` and installs the input, event and UI systems, as
/// main() does headless.
inline void InstallUi(platform::Renderer& renderer, platform::FontLibrary& fonts) {
    platform::UiContext::SetRenderer(&renderer);
    platform::UiContext::SetFonts(&fonts);
    platform::Engine& engine = platform::Engine::Get();
    platform::SdlInputSource::Install(engine, false);
    platform::EventSystem::Install(engine);
    platform::UiSystem::Install(engine, nullptr, false);
}

/// Shuts the engine down, unhooks the UI's renderer and fonts and removes `dataDir`.
inline void ShutdownUi(const std::filesystem::path& dataDir) {
    platform::Engine::Get().Shutdown();
    platform::UiContext::SetRenderer(nullptr);
    platform::UiContext::SetFonts(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

/// Loads "Scene Play" with `side` pieces a side and runs frames (up to half a minute) until
/// the puzzle takes input; answers whether it does.
inline bool LoadPlayScene(int side) {
    platform::Engine& engine = platform::Engine::Get();
    pellamo::AppSettings::SetPuzzlePiecesPerSide(side);
    engine.sceneManager().Register("Scene Play", pellamo::BuildPlayScene);
    engine.sceneManager().LoadSceneImmediate("Scene Play");
    auto enabled = [] {
        pellamo::JigsawPuzzleControl* board = pellamo::JigsawPuzzleControl::Instance();
        return board && board->IsPuzzleEnabled();
    };
    for (int i = 0; i < 60 * 30 && !enabled(); ++i) engine.RunFrame(kStep);
    return enabled();
}

/// Drags `p` from where it lies to `to` through its drag handler and lets go, a frame each way.
inline void DropPiece(pellamo::JigsawPuzzlePart& p, platform::Vector2 to) {
    pellamo::PuzzlePartDragHandler& h = *p.ppDragHandler();
    platform::PointerEventData e;
    e.position = e.pressPosition = p.node().position().xy();
    e.pointerDrag = &p.node();
    h.OnPointerDown(e);
    h.OnBeginDrag(e);
    e.position = to;
    h.OnDrag(e);
    platform::Engine::Get().RunFrame(kStep);
    h.OnPointerUp(e);
    h.OnEndDrag(e);
    platform::Engine::Get().RunFrame(kStep);
}

/// Where docked pieces are laid loose: `columns` to a row, `spacing` cells apart, the lattice's
/// first spot `first` cells (x, y) from the board's centre.
struct LooseLattice {
    int columns;
    float spacing;
    platform::Vector2 first;
};

/// Drops up to `count` docked pieces onto `lattice`, skipping any that would land within two
/// cells of home (so none joins), then runs `settleFrames` frames.
inline void LayLoose(pellamo::JigsawPuzzleControl& board, int count, LooseLattice lattice, int settleFrames) {
    const platform::Vector2 cell = board.GetPuzzlePartSize() * board.Scale();
    const platform::Vector3 centre = board.node().position();
    int laid = 0;
    for (pellamo::JigsawPuzzlePart* p : board.AllPuzzleParts()) {
        if (laid == count) break;
        const platform::Vector2 spot{
            centre.x + (static_cast<float>(laid % lattice.columns) + lattice.first.x) * lattice.spacing * cell.x,
            centre.y + (static_cast<float>(laid / lattice.columns) + lattice.first.y) * lattice.spacing * cell.y};
        const platform::Vector3 home =
            board.node().TransformPoint(platform::Vector3(board.GetPuzzlePartAnchoredHomePos(*p)));
        if (p->state() != pellamo::JigsawPuzzlePart::State::Docked || (home.xy() - spot).magnitude() < 2 * cell.x)
            continue;
        DropPiece(*p, spot);
        ++laid;
    }
    for (int i = 0; i < settleFrames; ++i) platform::Engine::Get().RunFrame(kStep);
}

} // namespace benchframes
