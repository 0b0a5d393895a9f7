#pragma once
// MainThread: the hand-off from worker threads (outside-service stand-ins) to the game thread.

#include <functional>

namespace platform {

class MainThread {
public:
    /// Queues `job` to run on the main thread at the start of the next frame. Safe from any thread.
    static void Post(std::function<void()> job);
    /// Runs the jobs queued before this call, in order; jobs they post wait for the next drain.
    /// An exception thrown by a job is logged and the remaining jobs still run. Main thread only;
    /// the engine calls it once per frame.
    static void Drain();
    /// Number of jobs waiting. Safe from any thread.
    static int PendingCount();
    /// Calls `wake` after every Post, on the posting thread, so a main thread asleep between
    /// frames wakes up for the job (empty: nothing is called). Set it before workers start.
    static void SetWakeHandler(std::function<void()> wake);
};

} // namespace platform
