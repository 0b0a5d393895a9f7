// App: the frame loop, the platform events, the automation channel's host side and quitting.
#include <SDL.h>

#include <iostream>
#include <thread>

#include "app/App.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Screen.h"
#include "platform/render/ImageIO.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UiDrawPass.h"

namespace pellamo {

// FIXME: hand SDL events to the input layer's event source once it lands; until then only the
// window, lifecycle and Back key events are read here.
void App::PlatformEvents() {
    auto& engine = platform::Engine::Get();
    backDown_ = std::exchange(backPending_, false);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) engine.RequestQuit();
        else if (e.type == SDL_KEYDOWN && !e.key.repeat &&
                 (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) backDown_ = true;
        else if (e.type == SDL_APP_WILLENTERBACKGROUND) engine.SendApplicationPause(true);
        else if (e.type == SDL_APP_DIDENTERFOREGROUND) engine.SendApplicationPause(false);
        else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.SendApplicationFocus(true);
        else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.SendApplicationFocus(false);
    }
    const auto size = window_->DrawableSize();
    if (size.width != platform::Screen::width() || size.height != platform::Screen::height())
        platform::Screen::SetSize(size.width, size.height);
}

void App::RunFrames(int n) {
    auto& engine = platform::Engine::Get();
    for (int i = 0; i < n && !engine.quitRequested(); ++i) engine.RunFrame();
}

void App::RunLoop() {
    auto& engine = platform::Engine::Get();
    while (!engine.quitRequested()) engine.RunFrame();
}

void App::Answer(const std::string& line) {
    std::cout << channel_.Execute(line) << '\n' << std::flush;
}

// Headless: commands are the clock, so a run is the same every time.
void App::RunControlHeadless() {
    auto& engine = platform::Engine::Get();
    std::string line;
    while (!channel_.quitRequested() && !engine.quitRequested() && std::getline(std::cin, line)) Answer(line);
}

// Windowed: the game runs in real time; a reader thread hands lines over between frames.
void App::RunControlWindowed() {
    StartStdinReader();
    auto& engine = platform::Engine::Get();
    while (!channel_.quitRequested() && !engine.quitRequested() && !(stdinClosed_ && pendingLines_.empty())) {
        engine.RunFrame();
        auto lines = std::exchange(pendingLines_, {});
        for (const auto& line : lines)
            if (!channel_.quitRequested()) Answer(line);
    }
}

void App::StartStdinReader() {
    std::thread([this] {
        std::string line;
        while (std::getline(std::cin, line))
            platform::MainThread::Post([this, line] { pendingLines_.push_back(line); });
        platform::MainThread::Post([this] { stdinClosed_ = true; });
    }).detach(); // it may stay blocked on stdin until the process ends
}

void App::InjectPointer(int pointerId, ControlPointerPhase phase, platform::Vector2 screen) {
    (void)pointerId, (void)phase, (void)screen;
    platform::Log::Warning("Automation: pointer input is not wired yet");
}

void App::InjectBackKey() { backPending_ = true; }

void App::InjectWheel(platform::Vector2 screen, float dy) {
    (void)screen, (void)dy;
    platform::Log::Warning("Automation: wheel input is not wired yet");
}

bool App::Screenshot(const std::string& path, int& width, int& height, std::string& error) {
    platform::UiDrawPass::DrawFrame(*renderer_);
    platform::Image image = renderer_->ReadPixels();
    renderer_->Present();
    if (image.Empty()) {
        error = "could not read the frame back";
        return false;
    }
    if (!platform::ImageIO::WritePng(image, path)) {
        error = "could not write " + path;
        return false;
    }
    width = image.Width(), height = image.Height();
    return true;
}

// The quit path itself runs once, after the loop (so a `quit` answer is written first).
void App::Quit() { platform::Engine::Get().RequestQuit(); }

void App::QuitPath() {
    if (quitDone_) return;
    quitDone_ = true;
    auto& engine = platform::Engine::Get();
    engine.SendApplicationQuit(); // the board saves here
    engine.Shutdown();
}

} // namespace pellamo
