#include "app/App.h"

#include <SDL.h>

#include <iostream>

#include "access/AccessibilitySettings.h"
#include "access/KeyboardNavigator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SdlMixerAudio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/FileDrop.h"
#include "platform/input/SdlInputSource.h"
#include "platform/io/FileIO.h"
#include "platform/io/Paths.h"
#include "platform/io/Resources.h"
#include "platform/io/WallClock.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/ImageIO.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/MotionPreference.h"
#include "platform/ui/TextScale.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/UiDrawPass.h"
#include "platform/ui/UiSystem.h"
#include "platform/io/Prefs.h"
#include "platform/sdk/ShareService.h"
#include "menus/OwnPhotoImporter.h"
#include "scenes/SceneRegistry.h"
#include "services/Analytics.h"
#include "services/RemoteConfig.h"
#include "services/online/OnlineSettings.h"
#include "sync/OnlineSync.h"
#include "shell/GameInfo.h"
#include "shell/MyLang.h"
#include "shell/MyLocalization.h"

namespace pellamo {
namespace {
constexpr double kHeadlessStep = 1.0 / 60.0;
constexpr const char* kFirstScene = "Main Menu";

// Headless runs draw with SDL's software renderer unless asked otherwise: it draws the game as
// the GL one does (the tests' screenshots are taken with it), is as fast for the few frames a
// headless run draws, and leaves the software GL driver (LLVM, swrast, Mesa's heap and
// framebuffers, about 45 MiB a phone never loads) out of the process.
platform::RendererBackend RendererBackendOf(const CommandLineOptions& options) {
    if (options.renderer == "gpu") return platform::RendererBackend::Gpu;
    if (options.renderer == "software") return platform::RendererBackend::Software;
    if (options.renderer.empty() && options.headless) return platform::RendererBackend::Software;
    return platform::RendererBackend::Auto;
}
} // namespace

App::App(CommandLineOptions options) : options_(std::move(options)) {}

App::~App() {
    platform::Audio::Install(nullptr); // closes the mixer before SDL goes
    platform::UiContext::SetRenderer(nullptr);
    platform::UiContext::SetFonts(nullptr);
}

int App::Run() {
    if (!Start()) return kStartFailure;
#ifdef __EMSCRIPTEN__
    RunWebLoop(); // the page drives the frames from here on; quitting runs QuitPath there
    return 0;
#endif
    if (options_.control && options_.headless) RunControlHeadless();
    else if (options_.control) RunControlWindowed();
    else RunLoop();
    QuitPath();
    return 0;
}

bool App::Start() {
    if (options_.headless) {
        platform::Window::SelectHeadlessDrivers();
        platform::Time::SetFixedStep(kHeadlessStep);
    }
    if (options_.seed) platform::Random::Seed(*options_.seed);
    if (!StartFolders() || !StartTexts() || !StartWindow()) return false;
    // Headless runs keep the recording twin: deterministic, and no device is touched.
    if (!options_.headless) platform::Audio::Install(platform::SdlMixerAudio::Open());
    // Nor does a headless share open the file manager: the file is written and the share logged.
    if (options_.headless) platform::ShareService::SetHandler([](const platform::ShareRequest&) { return true; });
    auto& engine = platform::Engine::Get();
    platform::SdlInputSource::Install(engine, true);
    platform::EventSystem::Install(engine); // pointer events reach the UI (pieces, trays, buttons)
    platform::UiSystem::Install(engine, renderer_.get(), !options_.headless);
    // Tweens, fades and flights follow the player's (or the system's) wish for less motion.
    platform::MotionPreference::SetSource(&AccessibilitySettings::ReducedMotion);
    // Every label grows by the player's text size, and lays out again when it changes.
    platform::TextScale::Set(AccessibilitySettings::TextFactor());
    accessChanged_ = AccessibilitySettings::OnChanged.Subscribe(
        [] { platform::TextScale::Set(AccessibilitySettings::TextFactor()); });
    RegisterScenes(engine.sceneManager());
    // A photo dropped on the window (or named by --import) becomes a puzzle of the player's own.
    platform::FileDrop::SetHandler([](const std::string& path) { OwnPhotoImporter::Import(path); });
    StartOnlineServices();
    LoadFirstScene();
    KeyboardNavigator::Install(); // arrow keys, Enter and Escape reach every control
    RemoteConfig::Initialize();   // after the first scene, as the start-up order asks
    if (!options_.importFile.empty()) platform::FileDrop::Deliver(options_.importFile);
    return true;
}

bool App::StartFolders() {
    if (!options_.dataDir.empty() && !platform::Paths::SetPersistentDataPath(options_.dataDir)) {
        std::cerr << "pellamo-jigsaw: cannot use the data folder " << options_.dataDir << "\n";
        return false;
    }
    platform::Paths::Init(kOrgName, kAppFolderName);
    // A write killed half-way leaves its temporary beside the target; nothing else will use it.
    if (const std::string data = platform::Paths::PersistentDataPath(); !data.empty())
        platform::FileIO::RemoveStaleTemporaries(data);
    if (!options_.assetsDir.empty()) platform::Resources::SetRoot(options_.assetsDir);
    std::string searched;
    if (!platform::Resources::FindRoot(searched)) {
        std::cerr << "pellamo-jigsaw: no assets folder at " << searched << " (use --assets DIR)\n";
        return false;
    }
    return true;
}

bool App::StartTexts() {
    try {
        MyLang::Init();
    } catch (const LocalizationError& e) {
        std::cerr << "pellamo-jigsaw: cannot load the texts: " << e.what() << "\n";
        return false;
    }
    if (options_.language) MyLocalization::Instance().SetLanguage(*options_.language);
    // A pinned date stands for the whole run, as the tests pin it.
    if (options_.today) platform::WallClock::SetForTests(*options_.today);
    return true;
}

bool App::StartWindow() {
    platform::WindowOptions w;
    w.title = std::string(kGameName) + " " + GameVersionText();
    w.headless = options_.headless;
    w.fullscreen = options_.fullscreen;
    if (options_.headless) w.width = 1080, w.height = 1920; // the reference resolution
    if (options_.window) w.width = options_.window->width, w.height = options_.window->height;
    window_ = platform::Window::Create(w);
    if (window_) renderer_ = platform::SdlRenderer::Create(*window_, RendererBackendOf(options_), !options_.headless);
    if (!window_ || !renderer_) {
        std::cerr << "pellamo-jigsaw: cannot open the window or its renderer (see the log)\n";
        return false;
    }
    fonts_ = std::make_unique<platform::FontLibrary>(platform::Paths::Combine(platform::Resources::Root(), "Fonts"));
    platform::UiContext::SetRenderer(renderer_.get());
    platform::UiContext::SetFonts(fonts_.get());
    const auto size = window_->DrawableSize();
    platform::Screen::SetSize(size.width, size.height);
    platform::Screen::SetDpi(DisplayDpi(window_->Handle()));
    return true;
}

// The pixel density of the window's display (the drag threshold grows with it); 0 when the
// platform cannot tell, as on the headless driver.
float App::DisplayDpi(SDL_Window* window) {
    float diagonal = 0.0f;
    const int display = window ? SDL_GetWindowDisplayIndex(window) : -1;
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0.0f)) {
        platform::Log::Info("Screen density unknown; the drag threshold keeps its floor");
        return 0.0f;
    }
    return diagonal;
}

void App::StartOnlineServices() {
    // A flag wins over the stored setting, so a tester can point one run elsewhere.
    auto address = [](const std::string& flag, const char* key) {
        return flag.empty() ? platform::Prefs::GetString(key) : flag;
    };
    Analytics::Configure(address(options_.analyticsEndpoint, kAnalyticsEndpointKey));
    RemoteConfig::SetAddress(address(options_.remoteConfig, kRemoteConfigAddressKey));
    OnlineSettings::Configure(options_.online);
    OnlineSync::Start(); // the player's puzzles follow their account on every scene change
    Analytics::InitializeAnalytics();
}

void App::LoadFirstScene() {
    auto& scenes = platform::Engine::Get().sceneManager();
    const std::string wanted = options_.scene.empty() ? kFirstScene : options_.scene;
    if (scenes.LoadSceneImmediate(wanted)) return;
    platform::Log::Error("No scene named \"" + wanted + "\"; starting with \"" + kFirstScene + "\"");
    scenes.LoadSceneImmediate(kFirstScene);
}

} // namespace pellamo
