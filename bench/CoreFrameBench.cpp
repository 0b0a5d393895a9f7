// Cost of one engine frame and of world-space queries on a tree the size of a large board
// (a 20 x 20 puzzle: 400 pieces under a few containers, each with one component).

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace {
// One addition per Update keeps the component's own work tiny, so the frame time mostly reflects
// what the engine spends on each node.
struct Spin : platform::Component {
    float angle = 0.0f;
    void Update() override { angle += platform::Time::deltaTime(); }
};

// Resets the process state, then loads a new scene. Returns the last piece added, or null when
// `pieces` is 0; the benchmarks use it only before they shut the engine down.
platform::Node* BuildBoard(int pieces) {
    platform::ResetProcessState();
    platform::Time::SetFixedStep(1.0 / 60.0);
    auto& sm = platform::Engine::Get().sceneManager();
    platform::Node* deepest = nullptr;
    // The builder captures locals by reference, so it has to run before this function returns;
    // LoadSceneImmediate below sees to that.
    sm.Register("Bench", [&](platform::Scene& s) {
        platform::Node& canvas = s.CreateRoot("Canvas");
        platform::Node& board = canvas.AddChild("Board").AddChild("PuzzleRoot");
        board.SetLocalScale({1.5f, 1.5f, 1});
        for (int i = 0; i < pieces; ++i) {
            platform::Node& piece = board.AddChild("Piece");
            // Twenty pieces to a row, 10 units apart: piece 45 is in column 5 of row 2, at (50,
            // 20).
            piece.SetAnchoredPosition({static_cast<float>(i % 20) * 10, static_cast<float>(i / 20) * 10});
            piece.AddComponent<Spin>();
            deepest = &piece;
        }
    });
    sm.LoadSceneImmediate("Bench");
    return deepest;
}
} // namespace

static void BM_RunFrame(benchmark::State& state) {
    BuildBoard(static_cast<int>(state.range(0)));
    for (auto _ : state) platform::Engine::Get().RunFrame(1.0 / 60.0);
    platform::Engine::Get().Shutdown();
}
BENCHMARK(BM_RunFrame)->Arg(400)->Arg(2000);

static void BM_WorldCorners(benchmark::State& state) {
    platform::Node* piece = BuildBoard(400);
    // No frame runs and nothing moves between calls, so this times repeated queries on an
    // unchanged tree.
    for (auto _ : state) benchmark::DoNotOptimize(piece->GetWorldCorners());
    platform::Engine::Get().Shutdown();
}
BENCHMARK(BM_WorldCorners);
