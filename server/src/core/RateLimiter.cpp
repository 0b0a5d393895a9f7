#include "core/RateLimiter.h"

#include <chrono>

#include "core/Ids.h"
#include "core/Redis.h"

namespace pellamo::server {
namespace {

// Counts every key and starts its window's expiry in one step, so a counter never outlives its
// window; answers 1 when any key is over its limit.
constexpr const char* kCountScript = "local over = 0 "
                                     "for i, key in ipairs(KEYS) do "
                                     "  local c = redis.call('INCR', key) "
                                     "  if c == 1 then redis.call('PEXPIRE', key, ARGV[1]) end "
                                     "  if c > tonumber(ARGV[i + 1]) then over = 1 end "
                                     "end "
                                     "return over";

} // namespace

bool RateLimiter::Allow(const std::string& bucket, const std::string& client, int limit, int windowMs,
                        int& retryAfterSeconds) {
    return AllowAll(bucket, {{client, limit}}, windowMs, retryAfterSeconds);
}

bool RateLimiter::AllowAll(const std::string& bucket, const std::vector<std::pair<std::string, int>>& clients,
                           int windowMs, int& retryAfterSeconds) {
    const long long now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const long long window = now / windowMs;
    std::vector<std::string> args{"EVAL", kCountScript, std::to_string(clients.size())};
    // The client's key (a token or an address) is hashed, so Redis holds neither.
    for (const auto& [client, limit] : clients)
        args.push_back("rl:" + bucket + ":" + Sha256Hex(client).substr(0, 32) + ":" + std::to_string(window));
    args.push_back(std::to_string(windowMs));
    for (const auto& [client, limit] : clients) args.push_back(std::to_string(limit));
    try {
        RedisReplyPtr r = redis_.Command(args);
        if (r->type == REDIS_REPLY_INTEGER && r->integer == 1) {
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
