/*
 * Keeps the clock in one TimeState that BeginFrame moves forward, so frame times read the same
 * throughout a frame. Real time differs: it follows the steady clock, or the sum of steps while a
 * fixed step is set. NextFrameStep only proposes a step; nothing advances until BeginFrame
 * receives one.
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <chrono>

#include "platform/core/ProcessLocal.h"

namespace platform {
namespace {
using Clock = std::chrono::steady_clock;

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedRealtime = 0.0; // sum of steps, used in fixed-step mode
    float timeScale = 1.0f;
    uint64_t frameCount = 0;
    FramePhase phase = FramePhase::Idle;
    double fixedStep = 0.0;
    Clock::time_point startup = Clock::now();
    Clock::time_point lastFrame = Clock::now();
};

TimeState& State() {
    static ProcessLocal<TimeState> state;
    return *state;
}
} // namespace

float Time::deltaTime() {
    return State().deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
double Time::time() {
    return State().time;
}
double Time::unscaledTime() {
    return State().unscaledTime;
}
float Time::timeScale() {
    return State().timeScale;
}
uint64_t Time::frameCount() {
    return State().frameCount;
}
FramePhase Time::phase() {
    return State().phase;
}
double Time::fixedStep() {
    return State().fixedStep;
}

double Time::realtimeSinceStartup() {
    const TimeState& s = State();
    if (s.fixedStep > 0.0) return s.fixedRealtime;
    return std::chrono::duration<double>(Clock::now() - s.startup).count();
}

void Time::SetTimeScale(float scale) {
    State().timeScale = std::max(0.0f, scale);
}

void Time::SetFixedStep(double step) {
    TimeState& s = State();
    // Real time continues from where the previous mode left it.
    const double now = realtimeSinceStartup();
    // The real time is read before this assignment, because fixedStep selects the source that
    // realtimeSinceStartup uses.
    s.fixedStep = std::max(0.0, step);
    s.fixedRealtime = now;
    // Moves the start back by the elapsed real time: after 12 s, startup lies 12 s before now, so
    // the wall-clock reading also continues at 12.
    s.startup = Clock::now() - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(now));
    s.lastFrame = Clock::now();
}

double Time::NextFrameStep() {
    TimeState& s = State();
    if (s.fixedStep > 0.0) return s.fixedStep;
    return std::chrono::duration<double>(Clock::now() - s.lastFrame).count();
}

void Time::BeginFrame(double unscaledStep) {
    TimeState& s = State();
    const double step = std::max(0.0, unscaledStep);
    s.lastFrame = Clock::now();
    s.frameCount += 1;
    s.unscaledDeltaTime = static_cast<float>(step);
    // The cap applies before the scale: a 1 s step at scale 2 gives 1/3 * 2, about 0.667 s, while
    // unscaledTime still gains the full second.
    s.deltaTime = static_cast<float>(std::min(step, static_cast<double>(kMaximumDeltaTime))) * s.timeScale;
    s.time += s.deltaTime;
    s.unscaledTime += step;
    // Also adds up in wall-clock mode, where it is not read; SetFixedStep overwrites it on a
    // switch.
    s.fixedRealtime += step;
}

void Time::SetPhase(FramePhase phase) {
    State().phase = phase;
}

} // namespace platform
