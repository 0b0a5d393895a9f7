// One copy of the server: connects to the engines, applies the migrations, registers every
// feature's routes and serves until stopped.
#pragma once

#include <httplib.h>

#include <functional>
#include <memory>

#include "core/ServerContext.h"

namespace pellamo::server {

class ServerApp {
public:
    explicit ServerApp(Config config);
    ~ServerApp();

    /// Connects (waiting a while for engines still starting), migrates, binds. Throws on failure.
    void Prepare();
    /// The bound port (after Prepare).
    int Port() const { return port_; }
    /// Serves until Stop (from another thread or a signal).
    void Serve();
    void Stop();
    ServerContext& context() { return *ctx_; }

private:
    void InstallGuards();

    std::unique_ptr<ServerContext> ctx_;
    httplib::Server http_;
    int port_ = -1;
};

} // namespace pellamo::server
