#pragma once
// LoopbackServer: an HTTP server on 127.0.0.1 at a free port, serving on its own thread for the
// life of the object, for tests of the outside-service clients. Never an outside address.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

class LoopbackServer {
public:
    /// Binds a free port; add handlers through `server()` before calling Start().
    LoopbackServer() { port_ = server_.bind_to_any_port("127.0.0.1"); }
    /// Stops serving and joins the thread.
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// The server to register handlers on.
    httplib::Server& server() { return server_; }
    /// Starts serving and waits until the server answers.
    void Start() {
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    /// Stops serving (requests in flight finish first).
    void Stop() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    /// The bound port.
    int port() const { return port_; }
    /// "http://127.0.0.1:<port>" + `path`.
    std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

/// Polls `done` every few milliseconds for at most `limitSeconds` of wall time (for results that
/// arrive from a worker thread); answers whether it came true.
inline bool PollUntil(const std::function<bool()>& done, double limitSeconds = 3.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
