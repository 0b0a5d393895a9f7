// OnlineTransport in the browser: requests through the page's asynchronous fetch, and each event
// stream held by the page's EventSource (emscripten_fetch cannot stream here), whose events the
// page hands back through pellamo_online_stream.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/MainThread.h"
#include "platform/core/ProcessLocal.h"
#include "services/online/OnlineTransport.h"

namespace pellamo {
namespace {
// Owns every string the fetch attributes point into. The queue holds it by pointer, so it stays at
// one address while other requests are added.
struct Request {
    std::string method, url, body, bearer;
    OnlineTransport::Done done;
    std::string authorization;
    std::vector<const char*> headers; ///< alive while the fetch runs
};

struct StreamCallbacks {
    OnlineTransport::OnOpen open;
    OnlineTransport::OnEvent event;
    OnlineTransport::OnClosed closed;
};

struct State {
    std::deque<std::unique_ptr<Request>> queue; ///< requests in order; the front one is in flight
    bool inFlight = false;
    unsigned generation = 0;
    std::map<int, StreamCallbacks> streams;
    int next = 1;
};

State& S() {
    static platform::ProcessLocal<State> state([](State&) { OnlineTransport::Shutdown(); });
    return *state;
}

void SendNext();

// Handles success and failure alike. The generation copied at sending tells whether Shutdown came
// in between: sent at 0 and finished at 1, the answer is dropped, because the front of the queue
// is no longer this request.
void Finished(emscripten_fetch_t* fetch) {
    auto* generation = static_cast<unsigned*>(fetch->userData);
    const bool current = *generation == S().generation;
    delete generation;
    OnlineReply reply;
    reply.status = fetch->status;
    // The body is copied out here because closing the fetch below frees it.
    if (fetch->data && fetch->numBytes <= OnlineTransport::kMaxReplyBytes)
        reply.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    else if (fetch->numBytes > OnlineTransport::kMaxReplyBytes) reply.status = 0, reply.error = "answer too large";
    if (reply.status == 0 && reply.error.empty()) reply.error = "server not reached";
    else if (!reply.ok() && reply.error.empty()) reply.error = "status " + std::to_string(reply.status);
    emscripten_fetch_close(fetch);
    if (!current) return;
    // The request is moved out before the pop so that its `done` survives. inFlight must be
    // cleared before SendNext, which otherwise returns at once. The next request leaves before
    // `done` runs, so anything `done` sends queues behind it.
    auto request = std::move(S().queue.front());
    S().queue.pop_front();
    S().inFlight = false;
    SendNext();
    if (request->done) request->done(std::move(reply));
}

// Starts the front request unless one is running, which keeps requests in the order asked. The
// request stays in the queue until Finished removes it.
void SendNext() {
    if (S().inFlight || S().queue.empty()) return;
    Request& r = *S().queue.front();
    S().inFlight = true;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    // Copies one byte less than the field holds; attr_init has zeroed the rest, so the name stays
    // terminated.
    std::strncpy(attr.requestMethod, r.method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned>(OnlineTransport::kRequestSeconds * 1000.0);
    r.authorization = "Bearer " + r.bearer;
    r.headers = {"Content-Type", "application/json", "Accept", "application/json"};
    if (!r.bearer.empty()) r.headers.push_back("Authorization"), r.headers.push_back(r.authorization.c_str());
    // The list is name and value pairs, and the null marks its end.
    r.headers.push_back(nullptr);
    attr.requestHeaders = r.headers.data();
    if (r.method == "POST") attr.requestData = r.body.data(), attr.requestDataSize = r.body.size();
    attr.onsuccess = &Finished;
    attr.onerror = &Finished;
    attr.userData = new unsigned(S().generation);
    emscripten_fetch(&attr, r.url.c_str());
}

// Without the page's hook the stream is reported closed through a timer, so the caller has its
// handle before `closed` runs.
EM_JS(void, PageOpenStream, (int handle, const char* url, const char* lastId, int delayMs), {
    if (Module.pellamoOnlineOpen) Module.pellamoOnlineOpen(handle, UTF8ToString(url), UTF8ToString(lastId), delayMs);
    else
        setTimeout(
            function() {
                Module.ccall('pellamo_online_stream', null, [ 'number', 'string', 'string', 'string', 'string' ],
                             [ handle, 'closed', 'the page holds no event streams', '', '']);
            },
            0);
});

EM_JS(void, PageCloseStream, (int handle), {
    if (Module.pellamoOnlineClose) Module.pellamoOnlineClose(handle);
});
} // namespace

void OnlineTransport::Send(const std::string& method, const std::string& url, const std::string& jsonBody,
                           const std::string& bearer, Done done) {
    auto request = std::make_unique<Request>();
    request->method = method, request->url = url, request->body = jsonBody, request->bearer = bearer;
    request->done = std::move(done);
    S().queue.push_back(std::move(request));
    SendNext();
}

int OnlineTransport::OpenStream(const std::string& url, const std::string& lastEventId, const std::string& bearer,
                                double delaySeconds, OnOpen open, OnEvent event, OnClosed closed) {
    const int handle = S().next++;
    // Stored before the page is called, so that its reports find the callbacks.
    S().streams[handle] = {std::move(open), std::move(event), std::move(closed)};
    // The token joins a query that is already there: "/s?a=1" with bearer "t" becomes
    // "/s?a=1&token=t", while "/s" becomes "/s?token=t".
    const std::string address =
        bearer.empty() ? url : url + (url.find('?') == std::string::npos ? "?" : "&") + "token=" + bearer;
    PageOpenStream(handle, address.c_str(), lastEventId.c_str(), static_cast<int>(delaySeconds * 1000.0));
    return handle;
}

void OnlineTransport::CloseStream(int handle) {
    // The page is told only when the handle was still known, so closing twice does nothing the
    // second time.
    if (S().streams.erase(handle)) PageCloseStream(handle);
}

void OnlineTransport::Shutdown() {
    for (const auto& [handle, callbacks] : S().streams) PageCloseStream(handle);
    S().streams.clear();
    S().queue.clear();
    // A new request may start at once, even if the old fetch has yet to finish; the raised
    // generation keeps that late answer away from the new queue.
    S().inFlight = false;
    ++S().generation;
}

} // namespace pellamo

// The page's EventSource reports here: kind is "open", "event" or "closed" (then `type` says why).
extern "C" EMSCRIPTEN_KEEPALIVE void pellamo_online_stream(int handle, const char* kind, const char* type,
                                                           const char* data, const char* id) {
    using pellamo::S;
    // Reports that arrive after CloseStream or Shutdown find no entry and are ignored.
    const auto it = S().streams.find(handle);
    if (it == S().streams.end() || !kind) return;
    const std::string k = kind;
    if (k == "open") {
        if (it->second.open) it->second.open();
    } else if (k == "event") {
        pellamo::OnlineEvent e;
        e.type = type && *type ? type : "message";
        e.data = data ? data : "";
        e.id = id ? id : "";
        if (it->second.event) it->second.event(std::move(e));
    } else if (k == "closed") {
        // The entry goes before the callback runs, because `closed` may open another stream or
        // close this handle. The callback is moved out first so that it outlives the entry.
        auto closed = std::move(it->second.closed);
        S().streams.erase(it);
        if (closed) closed(type ? type : "");
    }
}
