#pragma once
// App: the running game. It starts the engine as the command line says (data folder, assets,
// window, renderer, fonts, UI, scenes), runs the frame loop (real time, or a fixed 1/60 s step
// headless), serves the automation channel, and runs the quit path.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ControlChannel.h"
#include "platform/core/Event.h"

namespace platform {
class Window;
class SdlRenderer;
class FontLibrary;
} // namespace platform

struct SDL_Window;

namespace pellamo {

class App final : public ControlHost {
public:
    /// Settings that name the services' addresses when no flag does.
    static constexpr const char* kRemoteConfigAddressKey = "RemoteConfigAddress";
    static constexpr const char* kAnalyticsEndpointKey = "AnalyticsEndpoint";
    /// Exit code for a start-up failure (no assets folder, no window).
    static constexpr int kStartFailure = 2;

    explicit App(CommandLineOptions options);
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// Starts, runs until quit and shuts down; answers the process exit code.
    int Run();

    void RunFrames(int n) override;
    void InjectPointer(int pointerId, ControlPointerPhase phase, platform::Vector2 screen) override;
    void InjectBackKey() override;
    void InjectNamedKey(const std::string& name) override;
    void InjectWheel(platform::Vector2 screen, float dy) override;
    bool Screenshot(const std::string& path, int& width, int& height, std::string& error) override;
    void Quit() override;

private:
    static float DisplayDpi(SDL_Window* window);
    bool Start();
    bool StartFolders();
    bool StartTexts();
    bool StartWindow();
    void StartOnlineServices();
    void LoadFirstScene();
    void RunLoop();
    void RunControlHeadless();
    void RunControlWindowed();
    /// The browser build: hands the frame loop to the page (returns at once).
    void RunWebLoop();
    /// One frame of the browser build, then the lines the page sent meanwhile.
    void RunWebFrame();
    /// The browser build: true when the next browser frame should run a game frame.
    bool WebFrameDue() const;
    void StartStdinReader();
    void Answer(const std::string& line);
    void QuitPath();

    CommandLineOptions options_;
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<platform::SdlRenderer> renderer_;
    std::unique_ptr<platform::FontLibrary> fonts_;
    ControlChannel channel_{*this};
    bool quitDone_ = false;
    platform::Subscription accessChanged_;  ///< the text size follows the player's setting
    std::vector<std::string> pendingLines_; ///< windowed control: lines handed over by the reader
    friend void QueueWebControlLine(const char* line);
    bool stdinClosed_ = false;
    double webWakeAtMs_ = 0.0; ///< the browser build: when a still screen next runs a frame
    friend void WakeWebFrame();
};

} // namespace pellamo
