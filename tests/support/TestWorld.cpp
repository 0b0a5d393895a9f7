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
#include "platform/render/FontLibrary.h"
#include "platform/render/ImageIO.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/UiDrawPass.h"
#include "platform/ui/UiSystem.h"

namespace {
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
    platform::ResetProcessState();
    log_ = std::make_unique<platform::LogCapture>();
    platform::Log::SetEcho(false);
    platform::Random::Seed(seed);
    platform::Time::SetFixedStep(kFrameStep);
    platform::Screen::SetSize(kWindowWidth, kWindowHeight);
    ownedFolder_ = MakeTempFolder();
    SetDataFolder(ownedFolder_);
#ifdef PELLAMO_ASSETS_DIR
    platform::Resources::SetRoot(PELLAMO_ASSETS_DIR);
#endif
    platform::UiSystem::Install(engine(), nullptr, false);
    platform::UiContext::SetRendererProvider([this] { return renderer(); });
    platform::UiContext::SetFontProvider([this] { return &fonts(); });
}

TestWorld::~TestWorld() {
    // Components are torn down while every store they may touch still exists.
    engine().Shutdown();
    platform::ResetProcessState();
    CloseRenderer();
    platform::Log::SetEcho(true);
    log_.reset();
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
    scenes().LoadSceneImmediate(name);
    return scenes().ActiveScene();
}

void TestWorld::RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine().RunFrame(kFrameStep);
}

void TestWorld::RunFor(double seconds) {
    // The small allowance keeps 0.5 s at 1/60 s steps at exactly 30 frames.
    const int frames = static_cast<int>(std::ceil(seconds / kFrameStep - 1e-6));
    RunFrames(frames);
}

// ----- headless drawing -----

platform::Renderer* TestWorld::renderer() {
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
    if (!fonts_) fonts_ = std::make_unique<platform::FontLibrary>(std::string(PELLAMO_ASSETS_DIR) + "/Fonts");
    return *fonts_;
}

platform::Image TestWorld::ReadPixels() {
    platform::Renderer* r = renderer();
    if (!r) return {};
    const platform::WindowSize want{platform::Screen::width(), platform::Screen::height()};
    if (window_->DrawableSize() != want) window_->SetSize(want.width, want.height);
    platform::UiDrawPass::DrawFrame(*r);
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
