/*
 * Opens one SDL window and answers questions about its size in points and in pixels. Creation
 * picks the headless drivers if asked, starts the video subsystem, then makes the window; each
 * successful start is paired with one quit, either on the failure path or in the destructor. Size
 * strings are parsed separately, without touching SDL.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include <charconv>

#include "platform/core/Log.h"

namespace platform {
namespace {
constexpr int kMaxSide = 16384;

std::optional<int> ParseSide(std::string_view text) {
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed, so "12a" fails, as do an empty side, a number too large for
    // int, and a negative one.
    if (ec != std::errc() || ptr != end || value <= 0 || value > kMaxSide) return std::nullopt;
    return value;
}
} // namespace

std::optional<WindowSize> Window::ParseSize(std::string_view text) {
    // The split is at the first x: "1280x720" gives 1280 and 720, while "1x2x3" fails because
    // "2x3" is not a number.
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    const auto w = ParseSide(text.substr(0, x));
    const auto h = ParseSide(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return WindowSize{*w, *h};
}

void Window::SelectHeadlessDrivers() {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
}

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
    // SDL reads the driver variables when the subsystem starts, so they must be set before the
    // next call.
    if (options.headless) SelectHeadlessDrivers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: video start failed: ") + SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen && !options.headless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    if (!window) {
        Log::Error(std::string("Window: creation failed: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The constructor is private, which rules out make_unique here.
    return std::unique_ptr<Window>(new Window(window, options.headless));
}

Window::~Window() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

WindowSize Window::Size() const {
    WindowSize size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

WindowSize Window::DrawableSize() const {
    WindowSize size;
    SDL_GetWindowSizeInPixels(window_, &size.width, &size.height);
    return size;
}

float Window::PixelScale() const {
    const WindowSize points = Size();
    const WindowSize pixels = DrawableSize();
    // Only widths are compared: 1080 pixels over 540 points gives 2. A zero width falls back to 1
    // to avoid dividing by zero.
    return points.width > 0 ? static_cast<float>(pixels.width) / static_cast<float>(points.width) : 1.0f;
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void Window::SetSize(int width, int height) {
    // Desktop fullscreen includes this flag bit, so both kinds of fullscreen are caught.
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) return;
    SDL_SetWindowSize(window_, width, height);
}

unsigned Window::Id() const {
    return SDL_GetWindowID(window_);
}

} // namespace platform
