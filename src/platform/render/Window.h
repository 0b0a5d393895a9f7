#pragma once
// Window: the game's one SDL window. It starts SDL's video subsystem, and in headless mode
// first selects SDL's "offscreen" video driver (and the dummy audio driver, so no sound device
// opens), so tests and CI draw real frames without a display. The window is resizable and
// high-DPI aware: on such screens the drawable (what the renderer draws) is larger than the
// window size in points (what the system reports for the mouse).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Window;

namespace platform {

/// How the window is opened.
struct WindowOptions {
    std::string title = "Pellamo Jigsaw";
    int width = 540; ///< in points (before high-DPI scaling)
    int height = 960;
    bool fullscreen = false; ///< desktop fullscreen
    bool headless = false;   ///< offscreen video driver, dummy audio, hidden window
};

/// A width and height in pixels or points.
struct WindowSize {
    int width = 0, height = 0;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

class Window {
public:
    /// Opens a window as `options` say. Answers null (and logs the SDL error) on failure.
    static std::unique_ptr<Window> Create(const WindowOptions& options);
    /// Parses "WxH" (for `--window`): positive whole numbers up to 16384; nothing otherwise.
    static std::optional<WindowSize> ParseSize(std::string_view text);
    /// Selects the offscreen video and dummy audio drivers; call before any SDL_Init.
    static void SelectHeadlessDrivers();

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Window size in points (mouse coordinates).
    WindowSize Size() const;
    /// Drawable size in pixels (what the renderer covers).
    WindowSize DrawableSize() const;
    /// Drawable pixels per point (1 without high-DPI scaling); multiply mouse points by it.
    float PixelScale() const;
    /// Sets the title bar text.
    void SetTitle(const std::string& title);
    /// Resizes the window (in points); a no-op in fullscreen.
    void SetSize(int width, int height);
    /// True when opened headless.
    bool Headless() const { return headless_; }
    /// The SDL window (for the renderer and input).
    SDL_Window* Handle() const { return window_; }
    /// SDL's id of this window (window events carry it).
    unsigned Id() const;

private:
    Window(SDL_Window* window, bool headless) : window_(window), headless_(headless) {}
    SDL_Window* window_ = nullptr;
    bool headless_ = false;
};

} // namespace platform
