// App: the frame loop, the platform events, the automation channel's host side and quitting.
#include <SDL.h>

#include <iostream>
#include <thread>

#include "app/App.h"
#include "app/FramePacer.h"
#include "services/online/OnlineTransport.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/io/FileWriteQueue.h"
#include "platform/render/FrameChangeDetector.h"
#include "platform/render/ImageIO.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/Window.h"
#include "platform/sdk/AnalyticsSink.h"
#include "platform/sdk/RemoteSettingsClient.h"
#include "platform/ui/UiDrawPass.h"
#include "menus/OwnPhotoImporter.h"

namespace pellamo {
namespace {
// How long quitting waits for the collector to take the last events.
constexpr double kAnalyticsFlushSeconds = 1.5;
} // namespace

void App::RunFrames(int n) {
    auto& engine = platform::Engine::Get();
    for (int i = 0; i < n && !engine.quitRequested(); ++i) engine.RunFrame();
}

void App::RunLoop() {
    auto& engine = platform::Engine::Get();
    if (options_.headless) {
        while (!engine.quitRequested()) engine.RunFrame();
        return;
    }
    FramePacer pacer;
    while (!engine.quitRequested()) {
        pacer.BeginFrame();
        engine.RunFrame();
        pacer.WaitForNextFrame();
    }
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
    FramePacer pacer; // a line read meanwhile wakes it: the reader posts it to the main thread
    while (!channel_.quitRequested() && !engine.quitRequested() && !(stdinClosed_ && pendingLines_.empty())) {
        pacer.BeginFrame();
        engine.RunFrame();
        auto lines = std::exchange(pendingLines_, {});
        for (const auto& line : lines)
            if (!channel_.quitRequested()) Answer(line);
        if (lines.empty()) pacer.WaitForNextFrame();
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
    static constexpr platform::PointerPhase kPhases[] = {platform::PointerPhase::Down, platform::PointerPhase::Move,
                                                         platform::PointerPhase::Up};
    platform::Input::InjectPointer(pointerId, kPhases[static_cast<int>(phase)], screen);
}

// Escape is the desktop's Back key; down and up land in the same frame, as a quick press does.
void App::InjectBackKey() {
    platform::Input::InjectKey(SDLK_ESCAPE, true);
    platform::Input::InjectKey(SDLK_ESCAPE, false);
}

void App::InjectWheel(platform::Vector2 screen, float dy) {
    platform::Input::InjectWheel(screen, {0.0f, dy});
}

bool App::Screenshot(const std::string& path, int& width, int& height, std::string& error) {
    platform::UiDrawPass::DrawFrame(*renderer_);
    platform::Image image = renderer_->ReadPixels();
    renderer_->Present();
    platform::FrameChangeDetector::RequestRedraw(); // the next frame is drawn as the loop knows it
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
void App::Quit() {
    platform::Engine::Get().RequestQuit();
}

void App::QuitPath() {
    if (quitDone_) return;
    quitDone_ = true;
    auto& engine = platform::Engine::Get();
    engine.SendApplicationQuit(); // the board saves here
    OwnPhotoImporter::Shutdown(); // a photo being prepared is finished and kept
    platform::AnalyticsSink::Shutdown(kAnalyticsFlushSeconds);
    platform::RemoteSettingsClient::CancelAndJoin();
    engine.Shutdown();
    OnlineTransport::Shutdown();       // open streams and requests end (a last leave too); the server keeps the room
    platform::FileWriteQueue::Flush(); // whatever the background writer still holds is on disk
    platform::Audio::Install(nullptr); // the sound stops with the game, not at process exit
}

} // namespace pellamo
