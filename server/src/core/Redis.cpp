/*
 * Sends commands to Redis over a pool of idle connections. Command takes one under the mutex or
 * opens one, talks to it unlocked, and puts it back if there is room. size_ caps the idle
 * connections kept, not how many are open at once.
 */
#include "core/Redis.h"

#include <sys/time.h>

namespace pellamo::server {

Redis::Redis(std::string host, int port, size_t size) : host_(std::move(host)), port_(port), size_(size) {}

Redis::~Redis() {
    for (redisContext* c : idle_) redisFree(c);
}

redisContext* Redis::Connect(int timeoutMs) const {
    // Splits milliseconds into seconds and microseconds: 1500 gives 1 and 500000.
    const timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    redisContext* c = redisConnectWithTimeout(host_.c_str(), port_, tv);
    if (!c || c->err) {
        if (c) redisFree(c);
        return nullptr;
    }
    redisSetTimeout(c, tv);
    return c;
}

RedisReplyPtr Redis::Command(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    std::vector<size_t> lens;
    for (const std::string& a : args) {
        // The pointers borrow from args, and explicit lengths let an argument hold zero bytes.
        argv.push_back(a.data());
        lens.push_back(a.size());
    }
    // A pooled connection may have died with an earlier Redis: then once more on a fresh one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        redisContext* c = nullptr;
        bool pooled = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!idle_.empty()) {
                c = idle_.back();
                idle_.pop_back();
                pooled = true;
            }
        }
        if (!c) c = Connect(1000);
        if (!c) throw RedisError("Redis is out of reach");
        RedisReplyPtr reply(
            static_cast<redisReply*>(redisCommandArgv(c, static_cast<int>(argv.size()), argv.data(), lens.data())));
        if (!reply || c->err) {
            redisFree(c);
            // Redis may have run the command before the connection broke, so a retried INCR can
            // count twice.
            if (pooled) continue;
            throw RedisError("Redis is out of reach");
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (idle_.size() < size_) {
                idle_.push_back(c);
                c = nullptr;
            }
        }
        if (c) redisFree(c);
        // An error reply leaves the connection usable, so it went back to the pool first.
        if (reply->type == REDIS_REPLY_ERROR) throw RedisError("Redis answered an error");
        return reply;
    }
    // Reached when both attempts drew idle connections that had died.
    throw RedisError("Redis is out of reach");
}

} // namespace pellamo::server
