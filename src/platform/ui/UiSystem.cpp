#include "platform/ui/UiSystem.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/ProcessState.h"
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
    static DrawState state;
    static const bool registered = [] {
        RegisterProcessStateReset([] { State() = DrawState{}; });
        return true;
    }();
    (void)registered;
    return state;
}

// The draw pass runs once into the detector (no pixels), and again for real only when the
// picture changed: a still screen costs one walk of the tree and no drawing.
void RenderWhenChanged(Renderer& renderer) {
    DrawState& state = State();
    UiDrawPass::DrawFrame(*state.detector);
    state.lastDrawn = state.detector->AcceptFrame();
    if (!state.lastDrawn) return;
    UiDrawPass::DrawFrame(renderer);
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
