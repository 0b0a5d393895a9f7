#pragma once
// Screen: the window's size in pixels and the one conversion between SDL's top-left pixel
// coordinates ("screen") and world space (origin bottom-left, y up).

#include "platform/core/Geometry.h"

namespace platform {

class Screen {
public:
    /// Window width in pixels.
    static int width();
    /// Window height in pixels.
    static int height();
    /// Dots per inch of the display (0 when unknown).
    static float dpi();
    /// Records the window size (the platform events phase calls it; tests set it directly).
    static void SetSize(int width, int height);
    /// Records the display density.
    static void SetDpi(float dpi);
    /// Screen pixels (origin top-left, y down) to world space (origin bottom-left, y up).
    static Vector2 ScreenToWorld(Vector2 screen);
    /// World space to screen pixels.
    static Vector2 WorldToScreen(Vector2 world);
};

} // namespace platform
