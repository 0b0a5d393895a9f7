#pragma once
// FileWriteQueue: one background writer for files the game saves while it plays. The main thread
// builds the bytes (cheap) and queues them; the writer thread does the slow part, the atomic
// write with its fsync (FileIO::WriteAll), so a frame never waits for the disk. A document whose
// serialising is itself slow is queued as a builder instead: a snapshot taken on the main thread
// that the writer turns into bytes just before writing them. Writes land in
// the order they were queued; a newer version of a file still waiting replaces the older one in
// its place in the line. Pause, quit and scene exit call Flush, which waits until everything
// queued is on disk, so nothing the player made is lost to a stop the game knows about.

#include <functional>
#include <string>

namespace platform {

/// How a save reaches the disk: now, on the calling thread (after whatever is queued), or queued
/// for the background writer.
enum class WriteMode { Now, Queued };

/// Told whether a write landed (true) or failed (false). Always called on the main thread.
using WriteDone = std::function<void(bool written)>;

class FileWriteQueue {
public:
    /// Queues `contents` to replace `path` atomically on the writer thread and returns at once.
    /// A version of `path` still waiting (not yet being written) is replaced by this one.
    /// Safe from any thread; starts the writer on first use.
    static void Queue(std::string path, std::string contents);
    /// Queues `path` like Queue, its bytes made by `build` on the writer thread right before the
    /// write (a throw is logged and counts as a failed write); `build` must own all it reads.
    static void QueueBuilt(std::string path, std::function<std::string()> build);
    /// Queues `task` to run on the writer thread in line with the writes, for file work that is
    /// not one whole-file write (appending to a log); never merged with another. `task` must own
    /// all it uses and must not throw; a build without worker threads runs it at once.
    static void QueueTask(std::function<void()> task);
    /// Waits until every write queued before this call is on disk (or failed, logged). Returns
    /// false when any write since the last Flush failed. Main thread; cheap when nothing waits.
    static bool Flush();
    /// Writes `contents` over `path` on the calling thread after flushing the queue, so an older
    /// queued version can never land over it; FileIO::WriteAll's answer.
    static bool WriteNow(const std::string& path, const std::string& contents);
    /// Writes `contents` as `mode` says; a queued write answers true (its failure is logged and
    /// reported by the next Flush).
    static bool Write(WriteMode mode, const std::string& path, std::string contents);
    /// Writes the bytes `build` makes as `mode` says: made and written on the calling thread for
    /// Now, made and written on the writer thread for Queued (true; failures as for Write).
    static bool WriteBuilt(WriteMode mode, const std::string& path, std::function<std::string()> build);
    /// WriteBuilt that also tells `done` (when set) the write's outcome exactly once, on the main
    /// thread: before returning for Now, through MainThread::Post once the writer has finished
    /// (or failed) for Queued. A queued version replaced by a newer one is told the newer one's
    /// outcome, since the newer bytes are what reach the disk in its place.
    static bool WriteBuilt(WriteMode mode, const std::string& path, std::function<std::string()> build, WriteDone done);
    /// Number of writes queued or in progress. Safe from any thread.
    static int PendingCount();
    /// Holds the writer before its next write while `held` is true (tests use it to show that
    /// queueing never waits for the disk). Flush while held waits for the release.
    static void HoldForTests(bool held);
};

} // namespace platform
