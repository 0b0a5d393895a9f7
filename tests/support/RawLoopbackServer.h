#pragma once
// RawLoopbackServer: a TCP server on 127.0.0.1 at a free port that hands each connection, one at
// a time, to a test's own function of the socket, for replies no HTTP server library would send:
// a status line dripped a byte at a time, a reset in the middle. Never an outside address.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

class RawLoopbackServer {
public:
    /// Listens at once; `serve` gets each accepted connection's socket (closed after it returns).
    explicit RawLoopbackServer(std::function<void(RawLoopbackServer&, int)> serve) : serve_(std::move(serve)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        ::bind(listen_, reinterpret_cast<sockaddr*>(&a), size);
        ::listen(listen_, 8);
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &size);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Accept(); });
    }
    /// Stops accepting, ends the connection being served and joins the thread.
    ~RawLoopbackServer() {
        stopping_ = true;
        ::shutdown(listen_, SHUT_RDWR);
        thread_.join();
        ::close(listen_);
    }
    RawLoopbackServer(const RawLoopbackServer&) = delete;
    RawLoopbackServer& operator=(const RawLoopbackServer&) = delete;

    /// "http://127.0.0.1:<port>" + `path`.
    std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    /// True once the server is being destroyed: a long `serve` should return.
    bool stopping() const { return stopping_; }

    /// Reads the request up to the end of its head (and whatever of its body came with it).
    static std::string ReadRequest(int fd) {
        std::string got;
        char buf[4096];
        while (got.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        return got;
    }
    /// Sends `text`; false once the client is gone.
    static bool Send(int fd, std::string_view text) {
        return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }
    /// Sends `text` a byte every `gap`, until it is sent, the client is gone or the server stops.
    bool Drip(int fd, std::string_view text, std::chrono::milliseconds gap) {
        for (char c : text) {
            if (stopping_ || !Send(fd, std::string_view(&c, 1))) return false;
            std::this_thread::sleep_for(gap);
        }
        return true;
    }
    /// Ends the sending side in order and reads until the client closes (so nothing unread turns
    /// the close into a reset).
    static void EndAfterTheClient(int fd) {
        ::shutdown(fd, SHUT_WR);
        char buf[4096];
        while (::recv(fd, buf, sizeof buf, 0) > 0) {}
    }
    /// Makes the coming close of `fd` a reset (RST) instead of an orderly end.
    static void Reset(int fd) {
        const linger hard{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    }

private:
    void Accept() {
        while (!stopping_) {
            const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) return;
            serve_(*this, fd);
            ::close(fd);
        }
    }

    std::function<void(RawLoopbackServer&, int)> serve_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};
