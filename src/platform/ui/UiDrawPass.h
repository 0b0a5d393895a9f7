#pragma once
// UiDrawPass: turns the UI into renderer quads. It walks every canvas in draw order, each in tree
// order, multiplying CanvasGroup opacity down, pushing a clip for every RectMask2D, skipping
// inactive nodes, disabled graphics and anything at zero alpha, and calls each graphic's OnDraw.
// It only reads the scene.

#include <vector>

#include "platform/render/Image.h"

namespace platform {

class Renderer;
class Graphic;

class UiDrawPass {
public:
    /// Draws all canvases into the renderer's current target (no BeginFrame or Present).
    static void DrawCanvases(Renderer& renderer);
    /// BeginFrame(clear), then DrawCanvases: a full frame ready for ReadPixels or Present.
    static void DrawFrame(Renderer& renderer, Color32 clear = {0, 0, 0, 255});
    /// Every graphic the draw pass would visit (active, enabled), back to front, ignoring alpha;
    /// the EventSystem hit-tests it in reverse.
    static std::vector<Graphic*> GraphicsInDrawOrder();
};

} // namespace platform
