/*
 * Sends requests to one of several server copies and keeps event streams open across failures.
 * Request counts the call and hands it to Attempt, which moves to the next copy each time no
 * server is reached. Listen registers a listener under a handle, and OpenStream and StreamClosed
 * then call each other for as long as that handle stays registered. Requests share one current
 * copy, while each stream keeps its own. Transport callbacks compare the generation first, so
 * those from before a reset change nothing.
 */
#include "services/online/OnlineClient.h"

#include <algorithm>
#include <map>
#include <random>

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/ProcessLocal.h"
#include "services/online/OnlineSettings.h"
#include "services/online/OnlineTransport.h"

namespace pellamo {
namespace {
struct Listener {
    std::string path;
    std::string lastEventId;
    std::string bearer;
    OnlineClient::OnEvent onEvent;
    int stream = 0;       ///< the transport's handle of the open stream
    std::size_t copy = 0; ///< the server copy it reads from
    bool everOpened = false;
    int failures = 0; ///< closes in a row without an open
};

struct State {
    // Counts up without wrapping; Base reduces it.
    std::size_t copy = 0; ///< the server copy requests go to
    bool lastReached = false;
    int pending = 0;
    // Starts at 1, so callers can use 0 for "no listener", as CoopRoom does.
    int nextListener = 1;
    std::map<int, Listener> listeners;
    OnlineClient::RoomView room;
    nlohmann::json lastSync; ///< null until a sync
    unsigned generation = 0; ///< bumped by a reset, so callbacks of an earlier run are dropped
};

State& S() {
    static platform::ProcessLocal<State> state([](State& v) {
        const unsigned generation = v.generation + 1;
        v = State{};
        v.generation = generation;
    });
    return *state;
}

std::string Base(std::size_t copy) {
    const auto& all = OnlineSettings::Addresses();
    // With three addresses, copy 4 is the address at index 1.
    return all.empty() ? std::string() : all[copy % all.size()];
}

// Repeats the request only when no server was reached; an answer that is merely not ok goes
// straight to `done`. Each try takes the copy that is current when it starts.
void Attempt(std::string method, std::string path, std::string body, std::string bearer, int triesLeft,
             OnlineClient::Done done) {
    const std::size_t copy = S().copy;
    const unsigned generation = S().generation;
    OnlineTransport::Send(
        method, Base(copy) + path, body, bearer, [=, done = std::move(done)](OnlineReply reply) mutable {
            // After a reset the pending count has started again from 0, so an old answer must not
            // lower it.
            if (S().generation != generation) return;
            S().lastReached = reply.reached();
            if (!reply.reached() && triesLeft > 1) {
                // This copy is gone or did not finish: the next one takes it.
                if (S().copy == copy) S().copy = copy + 1;
                Attempt(std::move(method), std::move(path), std::move(body), std::move(bearer), triesLeft - 1,
                        std::move(done));
                return;
            }
            // Lowered once for the whole request, after its last try, to match the single
            // increment in Request.
            --S().pending;
            if (!reply.reached())
                platform::Log::Warning("Online request failed: " + method + " " + path + ": " + reply.error);
            if (done) done(reply);
        });
}

void Request(const char* method, const std::string& path, std::string body, const std::string& bearer,
             OnlineClient::Done done) {
    if (!OnlineClient::Enabled()) {
        const unsigned generation = S().generation;
        // The refusal is posted rather than given here, so `done` does not run inside the caller's
        // own call.
        platform::MainThread::Post([generation, done = std::move(done)] {
            if (S().generation == generation && done) done(OnlineReply{0, {}, "no online address"});
        });
        return;
    }
    ++S().pending;
    // One try more than there are copies: with two addresses a request that starts on copy 0 tries
    // 0, 1 and then 0 again.
    const int tries = static_cast<int>(OnlineSettings::Addresses().size()) + 1;
    Attempt(method, path, std::move(body), bearer, tries, std::move(done));
}

void OpenStream(int handle, double delay);

void StreamClosed(int handle, const std::string& why) {
    auto it = S().listeners.find(handle);
    // Unlisten has removed the handle, so the stream is not opened again.
    if (it == S().listeners.end()) return;
    Listener& l = it->second;
    l.stream = 0;
    ++l.failures;
    // A stream that was open is tried once more on its own copy; a copy that cannot be reached
    // hands the stream to the next one.
    if (!l.everOpened || l.failures > 1) l.copy = l.copy + 1;
    if (l.failures <= 2) platform::Log::Info("Online stream closed (" + why + "); opening it again");
    // The second failure in a row waits 0.2, the third 0.4, then 0.8 and 1.6, and from the sixth
    // on 2.0. The inner min bounds the shift however long the server is away. The first close
    // skips the wait.
    const double delay = std::min(2.0, 0.05 * static_cast<double>(1 << std::min(l.failures, 6)));
    OpenStream(handle, l.failures == 1 ? 0.0 : delay);
}

void OpenStream(int handle, double delay) {
    auto it = S().listeners.find(handle);
    if (it == S().listeners.end()) return;
    Listener& l = it->second;
    const unsigned generation = S().generation;
    // Callbacks look the listener up by handle each time instead of keeping a reference, which
    // would dangle after Unlisten.
    auto live = [generation, handle]() -> Listener* {
        if (S().generation != generation) return nullptr;
        const auto found = S().listeners.find(handle);
        return found == S().listeners.end() ? nullptr : &found->second;
    };
    // Cleared for each attempt, so StreamClosed can tell whether this one ever opened.
    l.everOpened = false;
    l.stream = OnlineTransport::OpenStream(
        Base(l.copy) + l.path, l.lastEventId, l.bearer, delay,
        [live] {
            if (Listener* x = live()) x->everOpened = true, x->failures = 0;
        },
        [live](OnlineEvent e) {
            Listener* x = live();
            if (!x) return;
            // Stored before the handler runs, so a reopened stream resumes after this event. An
            // event without an id leaves the earlier mark.
            if (!e.id.empty()) x->lastEventId = e.id;
            const OnlineClient::OnEvent onEvent = x->onEvent; // the handler may unlisten
            if (onEvent) onEvent(e);
        },
        [live, handle](const std::string& why) {
            if (live()) StreamClosed(handle, why);
        });
}
} // namespace

bool OnlineClient::Enabled() {
    return OnlineSettings::Enabled();
}

void OnlineClient::Post(const std::string& path, const nlohmann::json& body, Done done, const std::string& bearer) {
    Request("POST", path, body.dump(), bearer, std::move(done));
}

void OnlineClient::Get(const std::string& path, Done done, const std::string& bearer) {
    Request("GET", path, {}, bearer, std::move(done));
}

int OnlineClient::Listen(const std::string& path, const std::string& lastEventId, OnEvent onEvent,
                         const std::string& bearer) {
    const int handle = S().nextListener++;
    Listener l;
    l.path = path;
    l.lastEventId = lastEventId;
    l.bearer = bearer;
    l.onEvent = std::move(onEvent);
    l.copy = S().copy;
    S().listeners[handle] = std::move(l);
    // While the client is disabled the listener is registered and gets a handle, but no stream is
    // opened for it.
    if (Enabled()) OpenStream(handle, 0.0);
    return handle;
}

void OnlineClient::Unlisten(int handle) {
    const auto it = S().listeners.find(handle);
    if (it == S().listeners.end()) return;
    const int stream = it->second.stream;
    // Erased before the stream is closed, so a close callback finds no listener and does not open
    // it again.
    S().listeners.erase(it);
    if (stream) OnlineTransport::CloseStream(stream);
}

std::string OnlineClient::LastEventId(int handle) {
    const auto it = S().listeners.find(handle);
    return it == S().listeners.end() ? std::string() : it->second.lastEventId;
}

bool OnlineClient::Connected() {
    if (!Enabled()) return false;
    // One open stream is enough; otherwise the outcome of the latest request decides, which is
    // false before any.
    for (const auto& [handle, l] : S().listeners)
        if (l.everOpened) return true;
    return S().lastReached;
}

std::string OnlineClient::CurrentAddress() {
    return Base(S().copy);
}

int OnlineClient::PendingRequests() {
    return S().pending;
}

// Four draws of eight hex digits make 32 characters. Each draw is written lowest digit first, so
// 0x1234abcd becomes "dcba4321".
std::string OnlineClient::NewId() {
    static std::random_device device;
    static const char* const kHex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        const unsigned v = device();
        for (int k = 0; k < 8; ++k) id += kHex[(v >> (k * 4)) & 15u];
    }
    return id;
}

void OnlineClient::SetRoomView(RoomView view) {
    S().room = std::move(view);
}

void OnlineClient::SetLastSync(nlohmann::json lastSync) {
    S().lastSync = std::move(lastSync);
}

nlohmann::ordered_json OnlineClient::Describe() {
    nlohmann::ordered_json o;
    // The address is null while disabled and the room null without a code, so a reader can tell
    // "none" from an empty text.
    o["address"] = Enabled() ? nlohmann::ordered_json(CurrentAddress()) : nlohmann::ordered_json(nullptr);
    o["connected"] = Connected();
    o["room"] = S().room.code.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(S().room.code);
    o["players"] = S().room.players;
    o["lastSync"] = S().lastSync;
    return o;
}

} // namespace pellamo
