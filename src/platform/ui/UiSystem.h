#pragma once
// UiSystem: plugs the UI into the engine's frame: the layout phase (root canvases follow the
// screen, dirty layouts rebuild) and the render phase (draw all canvases and present, when
// drawing every frame). Headless runs leave drawEveryFrame off and draw on request.

namespace platform {

class Engine;
class Renderer;

class UiSystem {
public:
    /// Installs the layout and render hooks into `engine`. With `renderer` and drawEveryFrame
    /// the render phase draws and presents each frame; otherwise it draws nothing.
    static void Install(Engine& engine, Renderer* renderer, bool drawEveryFrame);
    /// The layout phase: root canvases take the screen size, then dirty layouts rebuild.
    static void RunLayoutPhase();
};

} // namespace platform
