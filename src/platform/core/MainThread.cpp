/*
 * Keeps one mutex-guarded job list that posting threads append to and the main thread empties,
 * plus an optional wake callback; jobs and callback both run with the mutex released.
 */
#include "platform/core/MainThread.h"

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"

namespace platform {
namespace {
struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> jobs;
    std::function<void()> wake;
};

Queue& TheQueue() {
    static ProcessLocal<Queue> queue([](Queue& q) {
        std::lock_guard lock(q.mutex);
        q.jobs.clear();
        q.wake = nullptr;
    });
    return *queue;
}
} // namespace

void MainThread::Post(std::function<void()> job) {
    // An empty function would throw std::bad_function_call when drained, so it is dropped here
    // without a wake.
    if (!job) return;
    Queue& q = TheQueue();
    std::function<void()> wake;
    {
        std::lock_guard lock(q.mutex);
        q.jobs.push_back(std::move(job));
        // Copied under the lock because SetWakeHandler may replace it concurrently; calling the
        // copy after unlocking lets the handler call Post or PendingCount without deadlocking.
        wake = q.wake;
    }
    if (wake) wake();
}

void MainThread::SetWakeHandler(std::function<void()> wake) {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.wake = std::move(wake);
}

void MainThread::Drain() {
    std::vector<std::function<void()>> jobs;
    {
        Queue& q = TheQueue();
        std::lock_guard lock(q.mutex);
        // The swap leaves q.jobs empty, so a job that posts again cannot grow the vector being
        // iterated.
        jobs.swap(q.jobs);
    }
    for (auto& job : jobs) {
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error(std::string("MainThread job failed: ") + e.what());
        } catch (...) {
            Log::Error("MainThread job failed");
        }
    }
}

int MainThread::PendingCount() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return static_cast<int>(q.jobs.size());
}

} // namespace platform
