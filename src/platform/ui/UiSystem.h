#pragma once
// UiSystem: plugs the UI into the engine's frame: the layout phase (root canvases follow the
// screen, dirty layouts rebuild) and the render phase (draw all canvases and present, when
// drawing every frame). Headless runs leave drawEveryFrame off and draw on request. A frame that
// would draw the same picture as the one on screen draws and presents nothing.

#include <cstdint>

namespace platform {

class Engine;
class Renderer;

class UiSystem {
public:
    /// Installs the layout and render hooks into `engine`. With `renderer` and drawEveryFrame
    /// the render phase draws and presents each frame that differs from the one on screen;
    /// otherwise it draws nothing. `renderer` must outlive the hooks.
    static void Install(Engine& engine, Renderer* renderer, bool drawEveryFrame);
    /// The layout phase: root canvases take the screen size, then dirty layouts rebuild.
    static void RunLayoutPhase();
    /// True when the last render phase drew and presented a frame.
    static bool lastFrameDrawn();
    /// Frames the render phase has drawn and presented since Install.
    static uint64_t framesDrawn();
};

} // namespace platform
