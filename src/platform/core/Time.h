#pragma once
// Time: the one game clock. The engine advances it once per frame; components read it and never
// the wall clock. In fixed-step mode (tests, the automation channel) every frame advances by the
// same step and nothing reads the wall clock.

#include <cstdint>

namespace platform {

/// Where the engine is inside a frame; sequences use it to decide when a wait is over.
enum class FramePhase {
    Idle,           ///< outside RunFrame
    PlatformEvents, ///< step 1
    Input,          ///< step 2
    Start,          ///< step 3
    Update,         ///< step 4
    Sequences,      ///< step 5
    Layout,         ///< step 6
    LateUpdate,     ///< step 7
    Render,         ///< step 8 (drawing)
    EndOfFrame,     ///< step 8 (end-of-frame sequences)
    Destruction     ///< step 9
};

class Time {
public:
    /// The longest frame step that scaled time follows, in seconds.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    /// Seconds of scaled game time this frame: min(unscaled step, 1/3 s) * timeScale.
    static float deltaTime();
    /// Seconds of real time this frame, unscaled and uncapped.
    static float unscaledDeltaTime();
    /// Scaled game time at the start of this frame, in seconds.
    static double time();
    /// Unscaled time at the start of this frame, in seconds.
    static double unscaledTime();
    /// Real time since the app started, unaffected by the time scale. Reads the wall clock
    /// normally; in fixed-step mode it is the sum of the frame steps.
    static double realtimeSinceStartup();
    /// The factor scaled time runs at (1 = normal, 0 = paused).
    static float timeScale();
    /// Sets the time scale; negative values are treated as 0.
    static void SetTimeScale(float scale);
    /// Frames started so far (1 during the first frame; 0 before it).
    static uint64_t frameCount();
    /// The engine's position inside the current frame.
    static FramePhase phase();

    /// Switches to fixed-step mode with `step` seconds per frame; 0 returns to the wall clock.
    static void SetFixedStep(double step);
    /// The fixed step in seconds, or 0 when following the wall clock.
    static double fixedStep();
    /// The step the next frame should take when none is given: the fixed step, or the wall-clock
    /// time since the previous frame began.
    static double NextFrameStep();

    /// Engine use: starts a frame that lasts `unscaledStep` seconds (negative counts as 0).
    static void BeginFrame(double unscaledStep);
    /// Engine use: records the current frame phase.
    static void SetPhase(FramePhase phase);
};

} // namespace platform
