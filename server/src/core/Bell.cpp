/*
 * Wakes a room's waiting streams in this process at once and passes the ring on through Redis.
 * Ring wakes the local signal, then leaves the room in an outbox that the Publish thread empties;
 * the Listen thread turns messages from Redis back into local rings. The signal map and the outbox
 * have a mutex each, and neither is held during a Redis call, so a slow Redis holds up neither
 * Watch nor Ring.
 */
#include "core/Bell.h"

#include <hiredis/hiredis.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>

#include "core/Log.h"
#include "core/Redis.h"

namespace pellamo::server {

unsigned long long Bell::Signal::Rings() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return rings_;
}

// Comparing counts instead of waiting for a bare notify means a ring between Rings() and this call
// is not missed: with seen 3 and rings_ already 4 it returns at once.
void Bell::Signal::Wait(unsigned long long seen, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    rang_.wait_for(lock, timeout, [&] { return rings_ != seen; });
}

void Bell::Signal::Ring() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++rings_;
    }
    rang_.notify_all();
}

Bell::Bell(Redis& redis) : redis_(redis) {}

Bell::~Bell() {
    Stop();
}

void Bell::Start() {
    thread_ = std::thread([this] { Listen(); });
    publisher_ = std::thread([this] { Publish(); });
}

void Bell::Stop() {
    {
        // Set under outMutex_ so the publisher cannot test stop_, miss the notify and then sleep
        // for good. Rooms still in the outbox are dropped.
        std::lock_guard<std::mutex> lock(outMutex_);
        stop_ = true;
    }
    outReady_.notify_all();
    // The joinable checks let the destructor call Stop again after an explicit one.
    if (thread_.joinable()) thread_.join();
    if (publisher_.joinable()) publisher_.join();
}

std::shared_ptr<Bell::Signal> Bell::Watch(const std::string& roomId) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Forget rooms nobody watches any more while we are here.
    for (auto it = signals_.begin(); it != signals_.end();) it = it->second.expired() ? signals_.erase(it) : ++it;
    // Every stream of one room shares its signal, so one ring wakes them all.
    std::weak_ptr<Signal>& slot = signals_[roomId];
    std::shared_ptr<Signal> s = slot.lock();
    if (!s) {
        s = std::make_shared<Signal>();
        slot = s;
    }
    return s;
}

void Bell::RingLocal(const std::string& roomId) {
    std::shared_ptr<Signal> s;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = signals_.find(roomId);
        if (it != signals_.end()) s = it->second.lock();
    }
    if (s) s->Ring();
}

void Bell::RingAll() {
    std::map<std::string, std::weak_ptr<Signal>> all;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        all = signals_;
    }
    for (auto& [room, weak] : all)
        if (auto s = weak.lock()) s->Ring();
}

void Bell::Ring(const std::string& roomId, long long eventId) {
    RingLocal(roomId);
    {
        std::lock_guard<std::mutex> lock(outMutex_);
        long long& newest = outbox_[roomId];
        // Rings that pile up merge: events 7, 9 and 8 before the next batch go out as one message
        // with 9.
        newest = std::max(newest, eventId);
    }
    outReady_.notify_one();
}

void Bell::Publish() {
    for (;;) {
        std::map<std::string, long long> batch;
        {
            std::unique_lock<std::mutex> lock(outMutex_);
            outReady_.wait(lock, [this] { return stop_ || !outbox_.empty(); });
            if (stop_) return;
            batch.swap(outbox_);
        }
        for (const auto& [room, id] : batch) {
            try {
                redis_.Command({"PUBLISH", "bell:" + room, std::to_string(id)});
            } catch (const RedisError&) {
                // The other copies' streams find the event on their next look.
            }
        }
    }
}

void Bell::Listen() {
    while (!stop_) {
        redisContext* c = redis_.Connect(500);
        if (!c) {
            listening_ = false;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            continue;
        }
        redisReply* r = static_cast<redisReply*>(redisCommand(c, "PSUBSCRIBE bell:*"));
        if (r) freeReplyObject(r);
        listening_ = r != nullptr && !c->err;
        // Anything rung while nobody listened is found by looking again.
        RingAll();
        while (!stop_ && listening_) {
            void* raw = nullptr;
            // Takes only a reply already buffered; raw stays null when none is complete, and the
            // socket is then polled.
            if (redisGetReplyFromReader(c, &raw) != REDIS_OK) break;
            if (!raw) {
                // Nothing buffered: wait a little for the socket, so stop_ is seen in time.
                pollfd p{c->fd, POLLIN, 0};
                const int n = poll(&p, 1, 500);
                // A signal that interrupts poll is no lost connection, so EINTR just goes round
                // again.
                if (n < 0 && errno != EINTR) break;
                if (n > 0 && redisBufferRead(c) != REDIS_OK) break;
                continue;
            }
            redisReply* msg = static_cast<redisReply*>(raw);
            // pmessage, pattern, channel, payload
            if (msg->type == REDIS_REPLY_ARRAY && msg->elements == 4 && msg->element[2]->str) {
                const std::string channel(msg->element[2]->str, msg->element[2]->len);
                // Channel bell:ab12 rings room ab12. The pattern also matches what this copy
                // publishes, so its own streams may simply look once more.
                if (channel.rfind("bell:", 0) == 0) RingLocal(channel.substr(5));
            }
            freeReplyObject(msg);
        }
        if (!stop_) LogError("bell: Redis subscriber lost, reconnecting");
        listening_ = false;
        redisFree(c);
    }
}

} // namespace pellamo::server
