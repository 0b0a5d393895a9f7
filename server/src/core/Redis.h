// A small pool of synchronous hiredis connections for commands (the bell's subscriber keeps its
// own connection).
#pragma once

#include <hiredis/hiredis.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace pellamo::server {

struct RedisError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct RedisReplyDeleter {
    void operator()(redisReply* r) const { freeReplyObject(r); }
};
using RedisReplyPtr = std::unique_ptr<redisReply, RedisReplyDeleter>;

class Redis {
public:
    Redis(std::string host, int port, size_t size);
    ~Redis();
    Redis(const Redis&) = delete;
    Redis& operator=(const Redis&) = delete;

    /// Runs one command (arguments sent as they are, never parsed); throws RedisError when Redis
    /// is out of reach or answers an error.
    RedisReplyPtr Command(const std::vector<std::string>& args);
    /// A new connection of its own (for a subscriber); nullptr when Redis is out of reach.
    redisContext* Connect(int timeoutMs) const;
    const std::string& host() const { return host_; }
    int port() const { return port_; }

private:
    std::string host_;
    int port_;
    size_t size_;
    std::vector<redisContext*> idle_;
    std::mutex mutex_;
};

} // namespace pellamo::server
