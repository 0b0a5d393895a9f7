// The bell: a room's streams wake when any copy commits an op in it. One subscriber connection
// per copy listens to `bell:*`; a ring only says "look again", the events themselves are read
// from PostgreSQL, so a lost ring costs a delay (streams look again every second), never an event.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace pellamo::server {

class Redis;

class Bell {
public:
    /// What one room's streams wait on.
    class Signal {
    public:
        /// Rings seen so far; pass it to Wait.
        unsigned long long Rings() const;
        /// Waits until the signal rang after `seen` rings, or `timeout`.
        void Wait(unsigned long long seen, std::chrono::milliseconds timeout) const;
        void Ring();

    private:
        mutable std::mutex mutex_;
        mutable std::condition_variable rang_;
        unsigned long long rings_ = 0;
    };

    explicit Bell(Redis& redis);
    ~Bell();
    Bell(const Bell&) = delete;
    Bell& operator=(const Bell&) = delete;

    /// Starts the subscriber thread.
    void Start();
    void Stop();
    /// The room's signal, shared while someone holds it.
    std::shared_ptr<Signal> Watch(const std::string& roomId);
    /// Tells every copy (this one at once) that the room has new events. Never throws and never
    /// waits for Redis: the other copies are told by a thread of the bell's own.
    void Ring(const std::string& roomId, long long eventId);
    /// Subscribed and listening (for readiness).
    bool Listening() const { return listening_; }

private:
    void RingLocal(const std::string& roomId);
    void RingAll();
    void Listen();
    void Publish();

    Redis& redis_;
    std::mutex mutex_;
    std::map<std::string, std::weak_ptr<Signal>> signals_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> listening_{false};
    std::thread thread_;
    // Rooms to ring on the other copies, newest event id per room.
    std::mutex outMutex_;
    std::condition_variable outReady_;
    std::map<std::string, long long> outbox_;
    std::thread publisher_;
};

} // namespace pellamo::server
