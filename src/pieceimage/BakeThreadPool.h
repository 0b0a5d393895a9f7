#pragma once
// BakeThreadPool: a small pool of worker threads kept alive between bakes, so splitting a bake
// across cores costs no thread start-up. The calling thread works too; ParallelFor returns only
// when every index is done.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace pellamo {

class BakeThreadPool {
public:
    /// min(hardware threads, 8), at least 1.
    static int DefaultThreadCount();

    /// A pool of `threads` workers in all, the caller included (so threads − 1 are started).
    explicit BakeThreadPool(int threads = DefaultThreadCount());
    /// Stops and joins the workers.
    ~BakeThreadPool();
    BakeThreadPool(const BakeThreadPool&) = delete;
    BakeThreadPool& operator=(const BakeThreadPool&) = delete;

    /// Number of threads that share a ParallelFor (the caller included).
    int ThreadCount() const { return static_cast<int>(workers_.size()) + 1; }

    /// Runs fn(index, worker) for every index in [0, count) spread over the threads and waits
    /// for all; `worker` is in [0, ThreadCount()) and unique among concurrently running calls, so
    /// it can pick per-thread scratch. Called from one thread at a time; fn must not throw.
    void ParallelFor(int count, const std::function<void(int index, int worker)>& fn);

private:
    void WorkerLoop(int worker);
    void RunShare(int worker);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(int, int)>* job_ = nullptr;
    int count_ = 0;
    int next_ = 0;
    int busy_ = 0;
    unsigned generation_ = 0;
    bool stopping_ = false;
    std::mutex callMutex_;
};

} // namespace pellamo
