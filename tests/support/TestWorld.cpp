/*
 * Gives a test a fresh engine and steps it by hand. The constructor resets process state, fixes
 * the seed, clock, screen size and data folder, then installs the UI and input systems. Time moves
 * only through RunFrames, and the input helpers inject an event and then run a frame so the engine
 * handles it before the next call. Window, renderer and fonts open on first use, and the
 * destructor releases them after the engine has shut down.
 */
#include "support/TestWorld.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/core/ProcessState.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/io/Paths.h"
#include "platform/io/Resources.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/ImageIO.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/UiDrawPass.h"
#include "platform/ui/UiSystem.h"

namespace {
// mkdtemp writes the unique name over the X characters in place, which is why the pattern is a
// mutable string. On failure the test is marked failed and the path is empty.
std::filesystem::path MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pellamo-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "could not create a temporary data folder";
        return {};
    }
    return pattern;
}
} // namespace

TestWorld::TestWorld(uint32_t seed) {
    // Comes first, because a later reset would undo the settings made below.
    platform::ResetProcessState();
    log_ = std::make_unique<platform::LogCapture>();
    platform::Log::SetEcho(false);
    platform::Random::Seed(seed);
    platform::Time::SetFixedStep(kFrameStep);
    platform::Screen::SetSize(kWindowWidth, kWindowHeight);
    // Kept apart from the data folder in use: SetDataFolder may point elsewhere, and the
    // destructor deletes only the folder made here.
    ownedFolder_ = MakeTempFolder();
    SetDataFolder(ownedFolder_);
#ifdef PELLAMO_ASSETS_DIR
    platform::Resources::SetRoot(PELLAMO_ASSETS_DIR);
#endif
    platform::UiSystem::Install(engine(), nullptr, false);
    platform::SdlInputSource::Install(engine(), false);
    platform::EventSystem::Install(engine());
    // Both providers hold this world's address and open the renderer or fonts only when called, so
    // a test that never draws opens neither.
    platform::UiContext::SetRendererProvider([this] { return renderer(); });
    platform::UiContext::SetFontProvider([this] { return &fonts(); });
}

TestWorld::~TestWorld() {
    // Components are torn down while every store they may touch still exists.
    engine().Shutdown();
    platform::ResetProcessState();
    CloseRenderer();
    platform::Log::SetEcho(true);
    // The capture lives until here so that lines logged during the shutdown still go to it.
    log_.reset();
    // The path is empty when no folder could be made. Errors go to the error code, so a failed
    // delete does not throw from the destructor.
    if (!ownedFolder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(ownedFolder_, ignored);
    }
}

void TestWorld::SetDataFolder(const std::filesystem::path& folder) {
    dataFolder_ = folder;
    platform::Paths::SetPersistentDataPath(folder.string());
}

platform::Scene& TestWorld::BuildScene(std::function<void(platform::Scene&)> builder, const std::string& name) {
    scenes().Register(name, std::move(builder));
    // Loads within the call, so the active scene answered next is the new one.
    scenes().LoadSceneImmediate(name);
    return scenes().ActiveScene();
}

void TestWorld::RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine().RunFrame(kFrameStep);
}

// Rounds up to whole frames: 0.41 s is 24.6 steps and runs 25 frames. Zero runs none.
void TestWorld::RunFor(double seconds) {
    // The small allowance keeps 0.5 s at 1/60 s steps at exactly 30 frames.
    const int frames = static_cast<int>(std::ceil(seconds / kFrameStep - 1e-6));
    RunFrames(frames);
}

// ----- headless drawing -----

platform::Renderer* TestWorld::renderer() {
    // A failed creation is not remembered: the next call tries again and adds another failure.
    if (renderer_) return renderer_.get();
    platform::WindowOptions options;
    options.headless = true;
    options.width = platform::Screen::width();
    options.height = platform::Screen::height();
    window_ = platform::Window::Create(options);
    if (window_) renderer_ = platform::SdlRenderer::Create(*window_, platform::RendererBackend::Software);
    if (!renderer_) ADD_FAILURE() << "no headless renderer";
    return renderer_.get();
}

platform::FontLibrary& TestWorld::fonts() {
    // Uses the shipped assets path, not the Resources root, so tests that move the root keep their
    // fonts.
    if (!fonts_) fonts_ = std::make_unique<platform::FontLibrary>(std::string(PELLAMO_ASSETS_DIR) + "/Fonts");
    return *fonts_;
}

platform::Image TestWorld::ReadPixels() {
    platform::Renderer* r = renderer();
    if (!r) return {};
    const platform::WindowSize want{platform::Screen::width(), platform::Screen::height()};
    // The window keeps the size it was opened with, so a Screen size changed since then is applied
    // here.
    if (window_->DrawableSize() != want) window_->SetSize(want.width, want.height);
    platform::UiDrawPass::DrawFrame(*r);
    // Read before Present, because SDL does not keep the back buffer's contents after presenting.
    platform::Image pixels = r->ReadPixels();
    r->Present();
    return pixels;
}

bool TestWorld::Screenshot(const std::filesystem::path& path) {
    const platform::Image pixels = ReadPixels();
    const bool ok = !pixels.Empty() && platform::ImageIO::WritePng(pixels, path.string());
    if (!ok) ADD_FAILURE() << "screenshot failed: " << path;
    return ok;
}

void TestWorld::CloseRenderer() {
    // Textures still alive after this become inert; the renderer goes before its window.
    renderer_.reset();
    window_.reset();
    fonts_.reset();
}

// ----- pointer and key input -----

void TestWorld::Press(int id, float x, float y) {
    pointers_[id] = {x, y};
    platform::Input::InjectPointer(id, platform::PointerPhase::Down, {x, y});
    RunFrames(1);
}

void TestWorld::MoveTo(int id, float x, float y) {
    pointers_[id] = {x, y};
    platform::Input::InjectPointer(id, platform::PointerPhase::Move, {x, y});
    RunFrames(1);
}

void TestWorld::DragTo(int id, float x, float y, int frames) {
    // Read once before the loop, since every MoveTo overwrites the stored position. From x 100 to
    // 200 in 4 frames the stops are 125, 150, 175 and 200; with 0 frames nothing moves.
    const platform::Vector2 from = PointerPosition(id);
    const platform::Vector2 to{x, y};
    for (int i = 1; i <= frames; ++i)
        MoveTo(id, from.x + (to.x - from.x) * static_cast<float>(i) / static_cast<float>(frames),
               from.y + (to.y - from.y) * static_cast<float>(i) / static_cast<float>(frames));
}

void TestWorld::Release(int id) {
    platform::Input::InjectPointer(id, platform::PointerPhase::Up, PointerPosition(id));
    RunFrames(1);
}

void TestWorld::Tap(int id, float x, float y) {
    Press(id, x, y);
    Release(id);
}

void TestWorld::Pinch(float cx, float cy, float fromDistance, float toDistance, int frames) {
    using platform::PointerPhase;
    // Both fingers are injected before the single frame, so the engine sees them change together.
    // With cx 540 and distance 200 they sit at x 440 and 640.
    auto place = [&](PointerPhase phase, float distance) {
        pointers_[0] = {cx - distance * 0.5f, cy};
        pointers_[1] = {cx + distance * 0.5f, cy};
        platform::Input::InjectPointer(0, phase, pointers_[0]);
        platform::Input::InjectPointer(1, phase, pointers_[1]);
        RunFrames(1);
    };
    place(PointerPhase::Down, fromDistance);
    for (int i = 1; i <= frames; ++i)
        place(PointerPhase::Move,
              fromDistance + (toDistance - fromDistance) * static_cast<float>(i) / static_cast<float>(frames));
    place(PointerPhase::Up, toDistance);
}

void TestWorld::PressKey(int key) {
    // The frame between down and up lets the engine see the key held; without it both would arrive
    // in one frame.
    platform::Input::InjectKey(key, true);
    RunFrames(1);
    platform::Input::InjectKey(key, false);
    RunFrames(1);
}

void TestWorld::PressBack() {
    PressKey(SDLK_AC_BACK);
}

void TestWorld::Wheel(float x, float y, float dy) {
    // Remembered as the mouse position, so a later mouse drag starts from here.
    pointers_[platform::kMousePointerId] = {x, y};
    platform::Input::InjectWheel({x, y}, {0.0f, dy});
    RunFrames(1);
}

platform::Vector2 TestWorld::PointerPosition(int id) const {
    // Looks up without inserting; a pointer that was never placed answers a default Vector2.
    auto it = pointers_.find(id);
    return it == pointers_.end() ? platform::Vector2{} : it->second;
}
