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
}

TestWorld::~TestWorld() {
    // Components are torn down while every store they may touch still exists.
    engine().Shutdown();
    platform::ResetProcessState();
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
