#include "core/RateLimiter.h"

#include <chrono>

#include "core/Ids.h"
#include "core/Redis.h"

namespace pellamo::server {
namespace {

// Counts and starts the window's expiry in one step, so a counter never outlives its window.
constexpr const char* kCountScript = "local c = redis.call('INCR', KEYS[1]) "
                                     "if c == 1 then redis.call('PEXPIRE', KEYS[1], ARGV[1]) end "
                                     "return c";

} // namespace

bool RateLimiter::Allow(const std::string& bucket, const std::string& client, int limit, int windowMs,
                        int& retryAfterSeconds) {
    const long long now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const long long window = now / windowMs;
    // The client's key (a token or an address) is hashed, so Redis holds neither.
    const std::string key = "rl:" + bucket + ":" + Sha256Hex(client).substr(0, 32) + ":" + std::to_string(window);
    try {
        RedisReplyPtr r = redis_.Command({"EVAL", kCountScript, "1", key, std::to_string(windowMs)});
        if (r->type == REDIS_REPLY_INTEGER && r->integer > limit) {
            const long long left = (window + 1) * windowMs - now;
            retryAfterSeconds = static_cast<int>((left + 999) / 1000);
            return false;
        }
    } catch (const RedisError&) {
        return true;
    }
    return true;
}

} // namespace pellamo::server
