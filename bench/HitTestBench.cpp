// Cost of hit testing and of delivering one pointer event over a UI tree of 1,000 elements
// (a canvas, 10 scrolling panels with groups and masks, 99 graphics in each, 10 deep rows).

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/PointerInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicHitTester.h"
#include "platform/ui/RectMask2D.h"

namespace {

// Sits on each cell so that both halves of a click find a handler there; the handlers only count,
// which keeps their own cost out of the event figure.
struct Sink : platform::Component, platform::IPointerDownHandler, platform::IPointerUpHandler {
    int count = 0;
    void OnPointerDown(platform::PointerEventData&) override { ++count; }
    void OnPointerUp(platform::PointerEventData&) override { ++count; }
};

// 1 canvas + 10 panels + 10 × 9 rows + 10 × 9 × 10 cells = 1,001 elements, all graphics but
// the canvas.
void BuildTree() {
    // Clears what an earlier benchmark left in this process before the same scene name is
    // registered again.
    platform::ResetProcessState();
    platform::Time::SetFixedStep(1.0 / 60.0);
    platform::Screen::SetSize(1080, 1920);
    auto& sm = platform::Engine::Get().sceneManager();
    sm.Register("Bench", [](platform::Scene& s) {
        platform::Node& canvas = s.CreateRoot("Canvas");
        canvas.AddComponent<platform::Canvas>();
        for (int p = 0; p < 10; ++p) {
            // The panels have equal sizes and are given no position, so all ten lie on top of one
            // another and a single point can strike every one of them.
            platform::Node& panel = canvas.AddChild("Panel");
            panel.SetSizeDelta({1000, 1800});
            panel.AddComponent<platform::Graphic>();
            panel.AddComponent<platform::CanvasGroup>();
            panel.AddComponent<platform::RectMask2D>();
            for (int r = 0; r < 9; ++r) {
                platform::Node& row = panel.AddChild("Row");
                row.SetSizeDelta({1000, 180});
                // Offsets run from -760 to 760, with row 4 at zero; rows 180 high at a pitch of
                // 190 leave gaps of 10.
                row.SetAnchoredPosition({0, static_cast<float>(r - 4) * 190});
                row.AddComponent<platform::Graphic>();
                for (int c = 0; c < 10; ++c) {
                    platform::Node& cell = row.AddChild("Cell");
                    cell.SetSizeDelta({90, 160});
                    // Cell 5 has offset zero; cells 90 wide at a pitch of 100 leave gaps of 10.
                    cell.SetAnchoredPosition({static_cast<float>(c - 5) * 100, 0});
                    cell.AddComponent<platform::Graphic>();
                    cell.AddComponent<Sink>();
                }
            }
        }
    });
    sm.LoadSceneImmediate("Bench");
}

} // namespace

static void BM_HitTest1000(benchmark::State& state) {
    BuildTree();
    // Declared outside the loop so one vector serves all calls and its last size can be reported
    // below.
    std::vector<platform::RaycastResult> hits;
    for (auto _ : state) {
        // The point is 5 units from the middle of the 1080 × 1920 screen on both axes.
        platform::GraphicHitTester::RaycastAll({545, 965}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    // Shows how many elements the last call found, so a time measured on a point that struck
    // nothing would stand out.
    state.counters["hits"] = static_cast<double>(hits.size());
    platform::Engine::Get().Shutdown();
}
BENCHMARK(BM_HitTest1000)->Unit(benchmark::kMicrosecond);

static void BM_PointerEvent1000(benchmark::State& state) {
    BuildTree();
    auto& events = platform::EventSystem::Get();
    // Both inputs are built before the loop, which keeps their allocation out of the timing. They
    // share pointer id 0 and one position, so the release ends the press where it began.
    const std::vector<platform::PointerInput> press{{0, platform::PointerPhase::Down, {545, 965}, {}, {}}};
    const std::vector<platform::PointerInput> release{{0, platform::PointerPhase::Up, {545, 965}, {}, {}}};
    bool down = true;
    for (auto _ : state) {
        // Each iteration delivers one event, a press first and then a release in turn, so the
        // reported time is an average over both kinds and not the cost of a full click.
        events.Process(down ? press : release);
        down = !down;
    }
    platform::Engine::Get().Shutdown();
}
BENCHMARK(BM_PointerEvent1000)->Unit(benchmark::kMicrosecond);
