// The server's settings, from flags and the environment.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pellamo::server {

struct Config {
    std::string listen = "127.0.0.1";
    int port = 0; // 0: a free port, printed when ready
    std::string pgConnInfo;
    std::string redisHost = "127.0.0.1";
    int redisPort = 6379;
    /// Request threads; each open event stream holds one.
    int threads = 96;
    /// Threads kept free of streams, so ops are always answered.
    int reservedThreads = 16;
    int dbPool = 16;
    std::set<std::string> corsOrigins;
    /// Take the client address from X-Forwarded-For (only behind a proxy that sets it).
    bool trustProxy = false;
    int codeTtlSeconds = 2 * 60 * 60;
    int leaseMs = 10000;
    // Rate limits per client (token, or address before there is one), shared by all copies.
    int opsPerSecond = 40;
    int readsPerSecond = 10;
    // One address may be many players behind one router: 20 players' worth.
    int addressOpsPerSecond = 800;
    int addressReadsPerSecond = 200;
    int createPerMinute = 10;
    int joinPerMinute = 30;
    /// Largest JSON body a route takes unless it says otherwise.
    size_t maxJsonBody = 16 * 1024;
    /// Largest body of any request (routes that take photos ask for more than maxJsonBody).
    size_t maxBody = 4 * 1024 * 1024;
};

/// Parses the command line (and PELLAMO_PG, PELLAMO_CORS_ORIGINS); nullopt with `error` set on a
/// bad flag.
std::optional<Config> ParseConfig(const std::vector<std::string>& args, std::string& error);

} // namespace pellamo::server
