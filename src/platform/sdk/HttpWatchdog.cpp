#include "platform/sdk/HttpWatchdog.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace platform {

HttpWatchdog::HttpWatchdog(Clock::time_point deadline) : deadline_(deadline) {
    thread_ = std::thread([this] { Watch(); });
}

HttpWatchdog::~HttpWatchdog() {
    {
        std::lock_guard lock(mutex_);
        ended_ = true;
    }
    wake_.notify_all();
    thread_.join();
    if (fd_ >= 0) ::close(fd_);
}

void HttpWatchdog::Adopt(int sock) {
    std::lock_guard lock(mutex_);
    if (fd_ >= 0) ::close(fd_);
    fd_ = ::fcntl(sock, F_DUPFD_CLOEXEC, 0);
    if (stopped_) ShutLocked();
}

void HttpWatchdog::Stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    ShutLocked();
}

bool HttpWatchdog::expired() const {
    std::lock_guard lock(mutex_);
    return expired_;
}

double HttpWatchdog::secondsLeft() const {
    return std::max(0.0, std::chrono::duration<double>(deadline_ - Clock::now()).count());
}

void HttpWatchdog::Watch() {
    std::unique_lock lock(mutex_);
    if (wake_.wait_until(lock, deadline_, [this] { return ended_; })) return;
    expired_ = stopped_ = true;
    ShutLocked();
}

// Shutting down (not closing) a socket wakes every read and write blocked on it, in any thread,
// and leaves the descriptor itself to its owner. A socket still connecting gives up as well.
void HttpWatchdog::ShutLocked() {
    if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
}

} // namespace platform
