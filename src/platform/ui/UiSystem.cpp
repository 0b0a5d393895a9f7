/*
 * Registers the UI's layout and drawing callbacks with the engine.
 */
#include "platform/ui/UiSystem.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/UiDrawPass.h"

namespace platform {

void UiSystem::RunLayoutPhase() {
    Canvas::UpdateRootCanvases();
    LayoutRebuilder::RunLayoutPass();
}

void UiSystem::Install(Engine& engine, Renderer* renderer, bool drawEveryFrame) {
    engine.SetLayoutPhase([] { RunLayoutPhase(); });
    if (renderer && drawEveryFrame) {
        // The hook keeps the raw pointer, so the renderer must outlive it.
        engine.SetRenderPhase([renderer] {
            UiDrawPass::DrawFrame(*renderer);
            renderer->Present();
        });
    } else {
        // Clears a draw hook that an earlier install may have left.
        engine.SetRenderPhase(nullptr);
    }
}

} // namespace platform
