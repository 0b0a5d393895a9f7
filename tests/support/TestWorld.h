#pragma once
// TestWorld: the fixture every engine-level test starts from. It resets all process-wide state,
// captures the log, seeds the random generator, drives the fixed-step clock (1/60 s), owns a
// fresh temporary data folder, builds a scene from a builder and runs frames. Later layers extend
// it (headless rendering, pointer injection, screenshots) by adding members here.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Geometry.h"
#include "platform/core/Log.h"
#include "platform/render/Image.h"

namespace platform {
class FontLibrary;
class Renderer;
class SdlRenderer;
class Window;
} // namespace platform

class TestWorld {
public:
    /// The fixed frame step tests run at.
    static constexpr double kFrameStep = 1.0 / 60.0;
    /// The window size tests see unless they set another.
    static constexpr int kWindowWidth = 1080;
    static constexpr int kWindowHeight = 1920;

    /// Resets process state, installs the log capture, seeds Random with `seed`, switches the
    /// clock to fixed steps and creates the temporary data folder.
    explicit TestWorld(uint32_t seed = 12345);
    /// Tears the engine down (components get OnDisable/OnDestroy), removes the data folder.
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    /// The process-wide engine.
    platform::Engine& engine() { return platform::Engine::Get(); }
    /// The engine's scene manager.
    platform::SceneManager& scenes() { return engine().sceneManager(); }

    /// The temporary data folder of this test (deleted afterwards).
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    /// Points the game's persistent data folder at `folder`.
    void SetDataFolder(const std::filesystem::path& folder);

    /// Registers `builder` as scene `name` and loads it now; answers its root-bearing scene.
    platform::Scene& BuildScene(std::function<void(platform::Scene&)> builder, const std::string& name = "Test Scene");
    /// Runs `n` frames of kFrameStep each.
    void RunFrames(int n);
    /// Runs frames until at least `seconds` of unscaled time passed.
    void RunFor(double seconds);

    /// True when any log line so far contains `text`.
    bool LogContains(std::string_view text) const { return log_->Contains(text); }
    /// Number of log lines so far containing `text`.
    int LogCount(std::string_view text) const { return log_->Count(text); }
    /// The capture itself.
    platform::LogCapture& log() { return *log_; }

    // ----- headless drawing -----
    /// The renderer UI textures are made with: a software SdlRenderer on SDL's offscreen driver,
    /// opened on first use (tests that never draw never open a window). Null when SDL fails.
    platform::Renderer* renderer();
    /// The fonts of the shipped assets folder, opened on first use.
    platform::FontLibrary& fonts();
    /// Draws the UI now (a full frame at the Screen size) and answers its pixels (rows top-down).
    platform::Image ReadPixels();
    /// Draws the UI and writes it as a PNG file at `path`; false (with a failure) when it cannot.
    bool Screenshot(const std::filesystem::path& path);

    // ----- pointer and key input, in screen pixels (origin top-left, like screenshots) -----
    /// Puts pointer `id` (-1 mouse, 0.. fingers) down at (x, y) and runs one frame.
    void Press(int id, float x, float y);
    /// Moves pointer `id` to (x, y) and runs one frame.
    void MoveTo(int id, float x, float y);
    /// Moves pointer `id` from where it is to (x, y) in `frames` equal steps, one per frame.
    void DragTo(int id, float x, float y, int frames);
    /// Lifts pointer `id` where it is and runs one frame.
    void Release(int id);
    /// Press and release at (x, y), one frame each.
    void Tap(int id, float x, float y);
    /// Two fingers (0 and 1) placed `fromDistance` apart on a horizontal line through `(cx, cy)`
    /// move to `toDistance` apart in `frames` steps, then lift.
    void Pinch(float cx, float cy, float fromDistance, float toDistance, int frames);
    /// Key `key` goes down for one frame and up in the next (SDLK_AC_BACK is the Back key).
    void PressKey(int key);
    /// The Back key (Escape / Android Back) for one frame.
    void PressBack();
    /// One wheel movement of `dy` notches (positive = away from the user) at (x, y), one frame.
    void Wheel(float x, float y, float dy);
    /// Where pointer `id` was last put (screen pixels).
    platform::Vector2 PointerPosition(int id) const;

private:
    std::map<int, platform::Vector2> pointers_;
    void CloseRenderer();
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<platform::SdlRenderer> renderer_;
    std::unique_ptr<platform::FontLibrary> fonts_;

    std::unique_ptr<platform::LogCapture> log_;
    std::filesystem::path dataFolder_;
    std::filesystem::path ownedFolder_;
};

/// GoogleTest base whose tests own a TestWorld named `world`. TearDown shuts the engine down
/// while the derived fixture's members (journals, counters) still exist; a fixture overriding
/// TearDown calls WorldTest::TearDown() last.
class WorldTest : public ::testing::Test {
protected:
    void TearDown() override { world.engine().Shutdown(); }
    TestWorld world;
};
