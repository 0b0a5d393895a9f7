#pragma once
// HttpWatchdog: the overall deadline of one HTTP exchange. The HTTP library only limits each
// read and write, so a server that drips its status line, headers or body a byte at a time
// could hold an exchange for minutes; this thread shuts the exchange's socket down at the
// deadline (or on cancel), and every blocked read or write in the library returns at once.
// It shuts a duplicate of the library's descriptor, so it never touches a descriptor number
// that the library closed and the process reused meanwhile.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

class HttpWatchdog {
public:
    using Clock = std::chrono::steady_clock;

    /// Starts watching: once `deadline` passes, the adopted socket is shut down.
    explicit HttpWatchdog(Clock::time_point deadline);
    /// Ends the watch and closes the duplicate descriptor.
    ~HttpWatchdog();
    HttpWatchdog(const HttpWatchdog&) = delete;
    HttpWatchdog& operator=(const HttpWatchdog&) = delete;

    /// Watches `sock` (duplicated here) in place of any socket watched before; shut at once when
    /// the watch has already fired. Any thread.
    void Adopt(int sock);
    /// Shuts the watched socket down now, and every socket adopted later (a cancel). Any thread.
    void Stop();
    /// True once the deadline passed before the watch ended.
    bool expired() const;
    /// Seconds left until the deadline; 0 once it has passed.
    double secondsLeft() const;

private:
    void Watch();
    void ShutLocked();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    const Clock::time_point deadline_;
    int fd_ = -1;
    bool stopped_ = false;
    bool expired_ = false;
    bool ended_ = false;
    std::thread thread_;
};

} // namespace platform
