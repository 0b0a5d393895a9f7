// A test's player: HTTP calls to one server copy and an event-stream reader that collects what
// arrives. Plain loopback HTTP, Nagle off as the game does.
#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pellamo::test {

// Sends single HTTP requests to a server copy and collects a room's event stream in the
// background. Call uses a new client for each request and reduces the reply to an Answer. Player
// adds room and token to Call, so changing its url moves the same player to another copy.
// EventReader runs one streaming GET in its own thread; Feed turns the bytes into events under
// mutex_, and the test thread reads or waits for them under the same lock.
struct Answer {
    int status = 0; // 0: no answer (the copy is gone)
    nlohmann::json body;
};

inline Answer Call(const std::string& url, const std::string& method, const std::string& path,
                   const nlohmann::json& body = nullptr, const std::string& token = "",
                   const httplib::Headers& extra = {}) {
    httplib::Client client(url);
    client.set_tcp_nodelay(true);
    client.set_connection_timeout(2, 0);
    client.set_read_timeout(5, 0);
    httplib::Headers headers = extra;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    httplib::Result r = method == "GET"
                            ? client.Get(path.c_str(), headers)
                            : client.Post(path.c_str(), headers, body.is_null() ? "" : body.dump(), "application/json");
    if (!r) return {};
    // With exceptions off, a reply that is not JSON gives a discarded value, so a test can still
    // check the status.
    Answer a{r->status, nlohmann::json::parse(r->body, nullptr, false)};
    return a;
}

/// A player in one room, talking to one copy (which may change).
struct Player {
    std::string url;
    std::string roomId;
    std::string token;
    int id = -1;

    static Player Create(const std::string& url, int columns, int rows, bool requireConnection = false) {
        Answer a = Call(url, "POST", "/v1/rooms",
                        {{"picture", "animals/cat-01"},
                         {"columns", columns},
                         {"rows", rows},
                         {"requireConnection", requireConnection},
                         {"name", "Ann"}});
        Player p;
        p.url = url;
        // A refused creation leaves roomId empty and id at -1, which is how a test can tell; url
        // is already set.
        if (a.status != 201) return p;
        p.roomId = a.body["roomId"];
        p.token = a.body["token"];
        p.id = a.body["player"]["id"];
        p.code = a.body["code"];
        return p;
    }
    static Player Join(const std::string& url, const std::string& code, const std::string& name = "Bo") {
        Answer a = Call(url, "POST", "/v1/rooms/join", {{"code", code}, {"name", name}});
        Player p;
        p.url = url;
        if (a.status != 200) return p;
        p.roomId = a.body["roomId"];
        p.token = a.body["token"];
        p.id = a.body["player"]["id"];
        p.code = code;
        return p;
    }
    Answer Op(const nlohmann::json& op) const { return Call(url, "POST", "/v1/rooms/" + roomId + "/ops", op, token); }
    Answer Snapshot() const { return Call(url, "GET", "/v1/rooms/" + roomId, nullptr, token); }
    std::string code;
};

/// Reads a room's event stream in a thread of its own, keeping every event (id, kind, data).
class EventReader {
public:
    struct Event {
        long long id = 0;
        std::string kind;
        nlohmann::json data;
    };

    EventReader(const std::string& url, const Player& p, long long lastEventId = 0) : client_(url) {
        client_.set_tcp_nodelay(true);
        client_.set_read_timeout(30, 0);
        // The thread starts in the constructor's body because thread_ is declared before mutex_,
        // changed_ and events_; started from the initialiser list it could touch them before they
        // exist. Path and token are copied, so the Player may change or go away meanwhile.
        thread_ = std::thread([this, path = "/v1/rooms/" + p.roomId + "/events", token = p.token, lastEventId] {
            httplib::Headers headers{{"Authorization", "Bearer " + token},
                                     {"Last-Event-ID", std::to_string(lastEventId)}};
            client_.Get(path.c_str(), headers, [this](const char* data, size_t n) {
                Feed(std::string(data, n));
                // Returning false ends the Get, so stop_ takes effect at the next chunk; a quiet
                // stream needs client_.stop() as well.
                return !stop_;
            });
            std::lock_guard<std::mutex> lock(mutex_);
            ended_ = true;
            changed_.notify_all();
        });
    }
    ~EventReader() { Stop(); }
    // Tries for about 5 seconds (100 rounds of 50 ms), then waits in join without a limit. A
    // second call, such as the destructor's after an explicit Stop, finds ended_ set and nothing
    // to join.
    void Stop() {
        stop_ = true;
        // Ends a read blocked on a quiet stream (again, in case the request had not begun).
        for (int i = 0; i < 100 && !WaitEnded(std::chrono::milliseconds(0)); ++i) {
            client_.stop();
            WaitEnded(std::chrono::milliseconds(50));
        }
        if (thread_.joinable()) thread_.join();
    }
    /// Waits until `pred(events)` holds or `timeout`; answers whether it held.
    template <typename Pred> bool WaitFor(Pred pred, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock<std::mutex> lock(mutex_);
        // pred runs with mutex_ held, so it must not call Events() or Ended(), which lock it
        // again.
        return changed_.wait_for(lock, timeout, [&] { return pred(events_); });
    }
    std::vector<Event> Events() {
        std::lock_guard<std::mutex> lock(mutex_);
        return events_;
    }
    bool Ended() {
        std::lock_guard<std::mutex> lock(mutex_);
        return ended_;
    }
    bool WaitEnded(std::chrono::milliseconds timeout) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return ended_; });
    }

private:
    // Chunks need not match events, so an unfinished tail stays in buffer_: "id: 3\nevent: gr"
    // stores nothing, and once "ab\ndata: {}\n\n" arrives, one event with id 3 and kind grab is
    // stored.
    void Feed(const std::string& chunk) {
        std::lock_guard<std::mutex> lock(mutex_);
        buffer_ += chunk;
        size_t end;
        while ((end = buffer_.find("\n\n")) != std::string::npos) {
            const std::string block = buffer_.substr(0, end);
            buffer_.erase(0, end + 2);
            Event e;
            size_t pos = 0;
            while (pos < block.size()) {
                size_t nl = block.find('\n', pos);
                // The block was cut before its blank line, so its last line has no newline; pos
                // then becomes size + 1 and ends the loop.
                if (nl == std::string::npos) nl = block.size();
                const std::string line = block.substr(pos, nl - pos);
                if (line.rfind("id: ", 0) == 0) e.id = std::stoll(line.substr(4));
                if (line.rfind("event: ", 0) == 0) e.kind = line.substr(7);
                if (line.rfind("data: ", 0) == 0) e.data = nlohmann::json::parse(line.substr(6));
                pos = nl + 1;
            }
            // A block without a positive id, such as a comment, is dropped.
            if (e.id > 0) events_.push_back(std::move(e));
        }
        changed_.notify_all();
    }

    httplib::Client client_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string buffer_;
    std::vector<Event> events_;
    bool ended_ = false;
};

} // namespace pellamo::test
