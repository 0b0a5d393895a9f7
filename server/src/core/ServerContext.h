// Everything a route may use, built once per copy. Copies share nothing but the engines.
#pragma once

#include "core/Bell.h"
#include "core/Config.h"
#include "core/PgPool.h"
#include "core/RateLimiter.h"
#include "core/Redis.h"

#include <atomic>

namespace pellamo::server {

struct ServerContext {
    explicit ServerContext(Config c)
            : config(std::move(c)), db(config.pgConnInfo, static_cast<size_t>(config.dbPool)),
              redis(config.redisHost, config.redisPort, 16), bell(redis), limits(redis) {}

    Config config;
    PgPool db;
    Redis redis;
    Bell bell;
    RateLimiter limits;
    /// Event streams open on this copy (each holds a request thread).
    std::atomic<int> openStreams{0};
    /// Set when the copy is stopping: streams end.
    std::atomic<bool> stopping{false};
};

} // namespace pellamo::server
