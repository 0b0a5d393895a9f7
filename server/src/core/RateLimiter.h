// Per-client request limits shared by every copy: one Redis counter per client, bucket and
// window. When Redis is out of reach requests pass (the game keeps working; the limits come
// back with Redis).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pellamo::server {

class Redis;

class RateLimiter {
public:
    explicit RateLimiter(Redis& redis) : redis_(redis) {}
    /// Counts one request of `client` in `bucket`; false when it is over `limit` in the current
    /// window of `windowMs`, with `retryAfterSeconds` set.
    bool Allow(const std::string& bucket, const std::string& client, int limit, int windowMs, int& retryAfterSeconds);
    /// Counts one request against each (client, limit) in one Redis call; false when any is over.
    bool AllowAll(const std::string& bucket, const std::vector<std::pair<std::string, int>>& clients, int windowMs,
                  int& retryAfterSeconds);

private:
    Redis& redis_;
};

} // namespace pellamo::server
