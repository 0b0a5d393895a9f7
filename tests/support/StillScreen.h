#pragma once
// StillScreen: checks of the windowed frame loop's redraw-when-changed render phase on a test
// world's real (software) renderer: how many frames a stretch of play drew, and whether the
// pixels left on screen are those a full redraw gives.

#include <cstdint>

#include "platform/render/Renderer.h"
#include "platform/ui/UiDrawPass.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace pellamo::testing {

/// Draws as the windowed game does from now on: every frame that differs from the one on screen.
inline void DrawLikeTheWindow(TestWorld& world) {
    platform::UiSystem::Install(world.engine(), world.renderer(), true);
}

/// Runs `seconds` and answers how many frames were drawn meanwhile.
inline uint64_t FramesDrawnIn(TestWorld& world, double seconds) {
    const uint64_t before = platform::UiSystem::framesDrawn();
    world.RunFor(seconds);
    return platform::UiSystem::framesDrawn() - before;
}

/// Reads the pixels on screen, redraws the whole frame and answers how many pixels changed
/// (-1 when nothing could be read).
inline int PixelsAFullRedrawChanges(TestWorld& world) {
    platform::Renderer& renderer = *world.renderer();
    const platform::Image shown = renderer.ReadPixels();
    platform::UiDrawPass::DrawFrame(renderer);
    const platform::Image redrawn = renderer.ReadPixels();
    if (shown.Empty() || shown.Width() != redrawn.Width() || shown.Height() != redrawn.Height()) return -1;
    int differing = 0;
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x) differing += shown.At(x, y) == redrawn.At(x, y) ? 0 : 1;
    return differing;
}

} // namespace pellamo::testing
