#include "platform/ui/UiSystem.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/ProcessLocal.h"
#include "platform/render/FrameChangeDetector.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/UiDrawPass.h"

namespace platform {
namespace {
struct DrawState {
    std::unique_ptr<FrameChangeDetector> detector;
    bool lastDrawn = false;
    uint64_t drawn = 0;
};

DrawState& State() {
    static ProcessLocal<DrawState> state;
    return *state;
}

// While the picture moves, the draw pass draws as the detector notes, and the frame is presented
// when it changed. Once still, the pass only notes (no pixels), and draws again for real only
// when the picture changed: a still screen costs one walk of the tree and no drawing, and only
// the first frame of a change walks twice.
void RenderWhenChanged(Renderer& renderer) {
    DrawState& state = State();
    const bool drawing = state.lastDrawn;
    state.detector->SetDrawThrough(drawing);
    UiDrawPass::DrawFrame(*state.detector);
    state.detector->SetDrawThrough(false);
    state.lastDrawn = state.detector->AcceptFrame();
    if (!state.lastDrawn) return;
    if (!drawing) UiDrawPass::DrawFrame(renderer);
    renderer.Present();
    ++state.drawn;
}
} // namespace

void UiSystem::RunLayoutPhase() {
    Canvas::UpdateRootCanvases();
    LayoutRebuilder::RunLayoutPass();
}

void UiSystem::Install(Engine& engine, Renderer* renderer, bool drawEveryFrame) {
    engine.SetLayoutPhase([] { RunLayoutPhase(); });
    DrawState& state = State();
    state.lastDrawn = false;
    if (renderer && drawEveryFrame) {
        if (!state.detector || state.detector->Inner() != renderer)
            state.detector = std::make_unique<FrameChangeDetector>(*renderer);
        engine.SetRenderPhase([renderer] { RenderWhenChanged(*renderer); });
    } else {
        engine.SetRenderPhase(nullptr);
    }
}

bool UiSystem::lastFrameDrawn() {
    return State().lastDrawn;
}

uint64_t UiSystem::framesDrawn() {
    return State().drawn;
}

} // namespace platform
