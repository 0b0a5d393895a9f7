// App in the browser: the page calls one frame at a time (a blocking loop would freeze the tab),
// and the automation channel's lines arrive from the page's script instead of standard input.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <SDL.h>

#include <algorithm>
#include <string>

#include "access/AccessibilitySettings.h"
#include "app/App.h"
#include "app/FramePacer.h"
#include "menus/OwnPhotoImporter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/ProcessLocal.h"
#include "platform/core/SceneManager.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/SdlRenderer.h"
#include "platform/sdk/Toast.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/UiSystem.h"
#include "shell/MyLang.h"
#include "shell/MyMusic.h"

namespace pellamo {
App* webApp = nullptr; // the one running game; it lives until the tab closes

namespace {
// Hands one answer to the page, which resolves the oldest waiting promise with it. (No "===" in
// script inside these macros: the formatter splits it into "== =".)
EM_JS(void, DeliverAnswer, (const char* text), {
    const answer = UTF8ToString(text);
    if (Module.pellamoAnswer) Module.pellamoAnswer(answer);
    else console.log('pellamo control answer (no Module.pellamoAnswer): ' + answer);
});
// Tells the page the game has ended, so it can say goodbye and offer to play again.
EM_JS(void, TellPageQuit, (), {
    if (Module.pellamoQuit) Module.pellamoQuit();
});
// Whether the browser asks for less motion (the system's accessibility setting).
EM_JS(int, PageAsksReducedMotion, (), {
    if (typeof matchMedia != 'function') return 0;
    return matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
});
// Tells the page which scene is showing (it keeps the screen awake while a board is open).
EM_JS(void, TellPageScene, (const char* name), {
    if (Module.pellamoSceneChanged) Module.pellamoSceneChanged(UTF8ToString(name));
});
std::string& ShownScene() {
    static platform::ProcessLocal<std::string> scene;
    return *scene;
}

// A hidden page is the phone's "app in the background": the board saves, as on Android. A
// closing page may not get to the hidden state first, so leaving it does the same.
EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    platform::Engine::Get().SendApplicationPause(event->hidden != 0);
    // Coming back, the system's motion setting may have changed meanwhile.
    if (event->hidden == 0) AccessibilitySettings::SetSystemPrefersReducedMotion(PageAsksReducedMotion() != 0);
    return EM_FALSE;
}

const char* OnBeforeUnload(int, const void*, void*) {
    platform::Engine::Get().SendApplicationPause(true);
    return nullptr; // no "leave this page?" question
}
} // namespace

// Queues a line from the page; it runs after the next frame, as a line read from stdin would.
void QueueWebControlLine(const char* line) {
    if (!webApp) {
        DeliverAnswer(R"j({"ok":false,"error":"the game is not running (it has quit, or not started yet)"})j");
        return;
    }
    if (!webApp->options_.controlWeb) {
        DeliverAnswer(R"j({"ok":false,"error":"automation is off (start the game with --control-web)"})j");
        return;
    }
    webApp->pendingLines_.emplace_back(line ? line : "");
}

// Makes the next browser frame run a game frame (for input the page hands over directly).
void WakeWebFrame() {
    if (webApp) webApp->webWakeAtMs_ = 0.0;
}

void App::RunWebLoop() {
    webApp = this;
    AccessibilitySettings::SetSystemPrefersReducedMotion(PageAsksReducedMotion() != 0);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &OnVisibilityChange);
    emscripten_set_beforeunload_callback(nullptr, &OnBeforeUnload);
    // 0 frames per second: the browser's own display rate (requestAnimationFrame).
    emscripten_set_main_loop_arg([](void* app) { static_cast<App*>(app)->RunWebFrame(); }, this, 0, false);
}

// A still screen with nothing due runs no frame: the browser's frame callback returns at once
// until an event, a posted job, a line from the page or the nearest timer (polling components
// still run a few times a second, as natively).
bool App::WebFrameDue() const {
    if (!pendingLines_.empty() || platform::MainThread::PendingCount() > 0) return true;
    if (platform::UiSystem::lastFrameDrawn() || emscripten_get_now() >= webWakeAtMs_) return true;
    SDL_PumpEvents();
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}

void App::RunWebFrame() {
    auto& engine = platform::Engine::Get();
    if (!engine.quitRequested() && !channel_.quitRequested()) {
        if (!WebFrameDue()) return;
        const double start = emscripten_get_now();
        engine.RunFrame();
        if (const std::string& scene = engine.sceneManager().ActiveSceneName(); scene != ShownScene()) {
            ShownScene() = scene;
            TellPageScene(scene.c_str());
        }
        const double idle = std::min(engine.SecondsUntilFrameNeeded(), FramePacer::kLongestSleep);
        webWakeAtMs_ = start + idle * 1000.0;
        auto lines = std::exchange(pendingLines_, {});
        // The frames a command runs back to back are not drawn, as headless ones natively: the
        // browser shows only the last picture of a task, and a software WebGL would still have to
        // paint every one of them (a `wait 1` then cost a minute). The browser's own frames draw.
        if (!lines.empty()) platform::UiSystem::Install(engine, renderer_.get(), false);
        for (const auto& line : lines) DeliverAnswer(channel_.Execute(line).c_str());
        if (!lines.empty()) platform::UiSystem::Install(engine, renderer_.get(), true);
    }
    if (engine.quitRequested() || channel_.quitRequested()) {
        emscripten_cancel_main_loop();
        QuitPath();
        webApp = nullptr; // later lines get an answer at once instead of waiting for a frame
        const std::size_t unanswered = std::exchange(pendingLines_, {}).size();
        for (std::size_t i = 0; i < unanswered; ++i) DeliverAnswer(R"({"ok":false,"error":"the game has quit"})");
        platform::Log::Info("The game has quit; reload the page to play again");
        TellPageQuit();
    }
}

} // namespace pellamo

extern "C" {
/// Runs one automation line between frames; its JSON answer comes back through Module.pellamoAnswer.
EMSCRIPTEN_KEEPALIVE void pellamo_control(const char* line) {
    pellamo::QueueWebControlLine(line);
}

/// The browser's back button or Escape: the game's Back, as the Escape key natively.
EMSCRIPTEN_KEEPALIVE void pellamo_back() {
    if (!pellamo::webApp) return;
    pellamo::webApp->InjectBackKey();
    pellamo::WakeWebFrame(); // the next browser frame runs and reads the key
}

/// A photo the player chose in the page's file chooser, already written to `path`: it becomes a
/// puzzle as a dropped one does (at the start of the next frame, as a drop arrives), and the
/// copy in memory goes once it is read.
EMSCRIPTEN_KEEPALIVE void pellamo_import_photo(const char* path) {
    if (!pellamo::webApp || !path) return;
    platform::MainThread::Post([file = std::string(path)] { pellamo::OwnPhotoImporter::Import(file, true); });
}

/// The page is about to switch to a new version of the game: save now, as low memory does (a
/// pause and a resume in one go); the page then waits for the copy to reach IndexedDB.
EMSCRIPTEN_KEEPALIVE void pellamo_save_now() {
    if (!pellamo::webApp) return;
    platform::Engine::Get().SendApplicationPause(true);
    platform::Engine::Get().SendApplicationPause(false);
}

/// The files the page fetches after the first menu (the music, the Korean faces) are in place:
/// the fonts that were missing are tried again and the music plays if its first try found none.
EMSCRIPTEN_KEEPALIVE void pellamo_late_files_arrived() {
    if (!pellamo::webApp) return;
    platform::MainThread::Post([] {
        if (auto* fonts = platform::UiContext::Fonts()) fonts->ForgetMissing();
        if (auto* music = pellamo::MyMusic::instance()) music->RetryMissingTrack();
    });
}

/// The chosen photo is over the 50 MB limit, so the page did not read it: tell the player why.
EMSCRIPTEN_KEEPALIVE void pellamo_photo_too_big() {
    if (!pellamo::webApp) return;
    platform::MainThread::Post([] {
        platform::Log::Warning("Own photo refused: the chosen file is over 50 MB");
        platform::Toast::Show(
            pellamo::MyLang::Get(pellamo::OwnPhotoImporter::RefusalToken(pellamo::OwnPhotoRefusal::FileTooBig)));
    });
}
}
