#pragma once
// A headless window and renderer for render tests, with small pixel helpers.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/SdlRenderer.h"
#include "platform/render/Window.h"

namespace rendertest {

/// Opens a headless window and a renderer of `backend`; `renderer` stays null when that backend
/// is not available here (the test should skip).
struct HeadlessRenderer {
    explicit HeadlessRenderer(platform::RendererBackend backend, int width = 256, int height = 256) {
        platform::WindowOptions options;
        options.headless = true;
        options.width = width;
        options.height = height;
        window = platform::Window::Create(options);
        if (window) renderer = platform::SdlRenderer::Create(*window, backend);
    }
    ~HeadlessRenderer() {
        renderer.reset(); // the renderer goes before its window
        window.reset();
    }
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::SdlRenderer> renderer;
};

/// True when every channel of `a` is within `tolerance` of `b`.
inline ::testing::AssertionResult Near(platform::Color32 a, platform::Color32 b, int tolerance = 3) {
    auto off = [&](int x, int y) { return std::abs(x - y) > tolerance; };
    if (off(a.r, b.r) || off(a.g, b.g) || off(a.b, b.b) || off(a.a, b.a)) {
        return ::testing::AssertionFailure()
               << "got (" << int(a.r) << "," << int(a.g) << "," << int(a.b) << "," << int(a.a) << ") want (" << int(b.r)
               << "," << int(b.g) << "," << int(b.b) << "," << int(b.a) << ")";
    }
    return ::testing::AssertionSuccess();
}

inline std::string BackendName(platform::RendererBackend b) {
    return b == platform::RendererBackend::Software ? "Software" : "Gpu";
}

} // namespace rendertest
