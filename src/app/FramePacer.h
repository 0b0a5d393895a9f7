#pragma once
// FramePacer: how long the windowed frame loop waits between frames. A frame begins no sooner
// than 1/60 s after the one before (a window without vertical sync would otherwise spin a core).
// After a frame that drew nothing, while nothing in the game needs another one, the loop sleeps
// until an event arrives, a posted job or the nearest timer is due, and at most kLongestSleep, so
// components that poll in Update still run a few times a second. Sound plays on its own thread.

#include <chrono>

namespace pellamo {

class FramePacer {
public:
    /// The shortest time from the start of one frame to the start of the next.
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    /// The longest sleep: the longest frame step scaled time follows, so it keeps up.
    static constexpr double kLongestSleep = 1.0 / 3.0;

    /// Makes a job posted to the main thread from any thread end a sleep, until destroyed.
    FramePacer();
    ~FramePacer();
    FramePacer(const FramePacer&) = delete;
    FramePacer& operator=(const FramePacer&) = delete;

    /// Marks the start of a frame.
    void BeginFrame();
    /// Waits before the next frame, as the header says.
    void WaitForNextFrame();

private:
    std::chrono::steady_clock::time_point frameStart_;
};

} // namespace pellamo
