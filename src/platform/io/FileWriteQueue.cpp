#include "platform/io/FileWriteQueue.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Compat.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/ProcessLocal.h"
#include "platform/io/FileIO.h"

namespace platform {
namespace {

// A file waiting for the writer: its bytes, or the builder that makes them.
struct PendingWrite {
    std::string path;
    std::string contents;
    std::function<std::string()> build;
    std::vector<WriteDone> done; // told the outcome on the main thread
    std::function<void()> task;  // other file work in line with the writes (no path)
};

// The bytes of `write`, made now when it came as a builder; nullopt (logged) when that throws.
std::optional<std::string> ContentsOf(PendingWrite& write) {
    if (!write.build) return std::move(write.contents);
    try {
        return write.build();
    } catch (const std::exception& e) {
        Log::Error("FileWriteQueue: could not build " + write.path + ": " + e.what());
    } catch (...) {
        Log::Error("FileWriteQueue: could not build " + write.path);
    }
    return std::nullopt;
}

// Makes `write`'s bytes and puts them on disk; false (logged) when either step fails. A task
// is run instead, and answers true: it reports its own failures.
bool WriteOut(PendingWrite& write) {
    if (write.task) {
        write.task();
        return true;
    }
    const std::optional<std::string> contents = ContentsOf(write);
    return contents && FileIO::WriteAll(write.path, *contents); // logs its own failure
}

// Hands the outcome of a queued write to those waiting for it, on the main thread.
void PostOutcome(std::vector<WriteDone> done, bool written) {
    if (done.empty()) return;
    MainThread::Post([done = std::move(done), written] {
        for (const WriteDone& tell : done) tell(written);
    });
}

// The writer thread and its line of writes. The lock is held only to take or put an entry,
// never across a write, so Queue returns while the disk is busy.
class Writer {
public:
    ~Writer() {
        // At exit whatever is still queued goes to disk before the thread ends.
        {
            std::unique_lock lock(mutex_);
            held_ = false;
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void Queue(PendingWrite write) {
        {
            std::lock_guard lock(mutex_);
            StartLocked();
            const auto waiting =
                write.task ? line_.end() : std::find_if(line_.begin(), line_.end(), [&](const PendingWrite& w) {
                    return !w.task && w.path == write.path;
                });
            if (waiting != line_.end()) {
                // Newest wins, in the older one's place; who waited for the older one hears the newer one's outcome.
                write.done.insert(write.done.begin(), std::make_move_iterator(waiting->done.begin()),
                                  std::make_move_iterator(waiting->done.end()));
                *waiting = std::move(write);
            } else {
                line_.push_back(std::move(write));
            }
        }
        wake_.notify_all();
    }

    bool Flush() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return line_.empty() && !writing_; });
        const bool ok = !failed_;
        failed_ = false;
        return ok;
    }

    int PendingCount() {
        std::lock_guard lock(mutex_);
        return static_cast<int>(line_.size()) + (writing_ ? 1 : 0);
    }

    void Hold(bool held) {
        {
            std::lock_guard lock(mutex_);
            held_ = held;
        }
        wake_.notify_all();
    }

private:
    void StartLocked() {
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }

    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || (!held_ && !line_.empty()); });
            if (line_.empty()) return; // stopping with nothing left
            PendingWrite next = std::move(line_.front());
            line_.pop_front();
            writing_ = true;
            const bool exiting = stopping_;
            lock.unlock();
            const bool ok = WriteOut(next);
            // At exit the main thread's queue may already be gone, and no one is left to tell.
            if (!exiting) PostOutcome(std::move(next.done), ok);
            lock.lock();
            writing_ = false;
            if (!ok) failed_ = true;
            if (line_.empty()) idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<PendingWrite> line_;
    std::thread thread_;
    bool writing_ = false;
    bool failed_ = false;
    bool held_ = false;
    bool stopping_ = false;
};

Writer& TheWriter() {
    // A test's writes are on disk before the next test starts with a fresh folder.
    static ProcessLocal<Writer> writer([](Writer& w) {
        w.Hold(false);
        w.Flush();
    });
    return *writer;
}

// Hands `write` to the writer thread; a build without worker threads makes and writes it at once.
void QueueWrite(PendingWrite write) {
    if (!kHasWorkerThreads) {
        const bool ok = WriteOut(write); // logs its own failure
        PostOutcome(std::move(write.done), ok);
        return;
    }
    TheWriter().Queue(std::move(write));
}

} // namespace

void FileWriteQueue::Queue(std::string path, std::string contents) {
    QueueWrite({std::move(path), std::move(contents), {}, {}, {}});
}

void FileWriteQueue::QueueTask(std::function<void()> task) {
    QueueWrite({{}, {}, {}, {}, std::move(task)});
}

void FileWriteQueue::QueueBuilt(std::string path, std::function<std::string()> build) {
    QueueWrite({std::move(path), {}, std::move(build), {}, {}});
}

bool FileWriteQueue::Flush() {
    return TheWriter().Flush();
}

bool FileWriteQueue::WriteNow(const std::string& path, const std::string& contents) {
    Flush();
    return FileIO::WriteAll(path, contents);
}

bool FileWriteQueue::Write(WriteMode mode, const std::string& path, std::string contents) {
    if (mode == WriteMode::Now || !kHasWorkerThreads) return WriteNow(path, contents);
    Queue(path, std::move(contents));
    return true;
}

bool FileWriteQueue::WriteBuilt(WriteMode mode, const std::string& path, std::function<std::string()> build) {
    return WriteBuilt(mode, path, std::move(build), {});
}

bool FileWriteQueue::WriteBuilt(WriteMode mode, const std::string& path, std::function<std::string()> build,
                                WriteDone done) {
    if (mode == WriteMode::Now || !kHasWorkerThreads) {
        Flush();
        PendingWrite write{path, {}, std::move(build), {}, {}};
        const bool ok = WriteOut(write);
        if (done) done(ok);
        return ok;
    }
    PendingWrite write{path, {}, std::move(build), {}, {}};
    if (done) write.done.push_back(std::move(done));
    QueueWrite(std::move(write));
    return true;
}

int FileWriteQueue::PendingCount() {
    return TheWriter().PendingCount();
}

void FileWriteQueue::HoldForTests(bool held) {
    TheWriter().Hold(held);
}

} // namespace platform
