/*
 * Shares the indices of one job between the calling thread and a fixed set of waiting workers.
 * ParallelFor publishes the job under mutex_ and raises generation_ to wake the workers; every
 * thread then draws indices from next_ in RunShare until none are left. The caller returns once
 * the indices are used up and busy_ is back to 0.
 */
#include "pieceimage/BakeThreadPool.h"

#include <algorithm>

namespace pellamo {

int BakeThreadPool::DefaultThreadCount() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 1; // the browser build without worker threads bakes on the calling thread
#endif
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1.
    return std::clamp(cores, 1, 8);
}

BakeThreadPool::BakeThreadPool(int threads) {
    const int extra = std::max(threads, 1) - 1;
    workers_.reserve(static_cast<std::size_t>(extra));
    // Worker numbers start at 1 because the calling thread is 0.
    for (int i = 0; i < extra; ++i) workers_.emplace_back([this, i] { WorkerLoop(i + 1); });
}

BakeThreadPool::~BakeThreadPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
}

void BakeThreadPool::ParallelFor(int count, const std::function<void(int, int)>& fn) {
    if (count <= 0) return;
    // Held for the whole call, so a second caller waits instead of overwriting the running job.
    std::lock_guard call(callMutex_);
    if (workers_.empty() || count == 1) {
        for (int i = 0; i < count; ++i) fn(i, 0);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Only a pointer is kept; fn outlives it because this call waits for every running index.
        job_ = &fn;
        count_ = count;
        next_ = 0;
        ++generation_;
    }
    wake_.notify_all();
    RunShare(0);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return next_ >= count_ && busy_ == 0; });
    job_ = nullptr;
}

void BakeThreadPool::RunShare(int worker) {
    for (;;) {
        int index = 0;
        const std::function<void(int, int)>* job = nullptr;
        {
            std::lock_guard lock(mutex_);
            // A worker that wakes after the job has ended leaves here, before it could read the
            // cleared job_.
            if (next_ >= count_) return;
            index = next_++;
            job = job_;
        }
        (*job)(index, worker);
    }
}

void BakeThreadPool::WorkerLoop(int worker) {
    unsigned seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
            // Raised under the same lock as the wake-up, before any index is drawn, so the caller
            // cannot see busy_ at 0 while this worker runs one.
            ++busy_;
        }
        RunShare(worker);
        // The caller waits for busy workers, not just handed-out indices: an index is done only
        // when its function has returned.
        std::lock_guard lock(mutex_);
        if (--busy_ == 0) done_.notify_all();
    }
}

} // namespace pellamo
