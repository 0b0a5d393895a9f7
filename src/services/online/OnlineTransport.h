#pragma once
// OnlineTransport: the wire under the online client. Requests run in order on one worker
// (natively on cpp-httplib with keep-alive and TCP_NODELAY, so an op never waits ~40 ms for a
// delayed ACK; in the browser on the page's asynchronous fetch), and each stream of Server-Sent
// Events is read on a thread of its own natively, or by the page's EventSource in the browser.
// Every outcome reaches the main thread through MainThread::Post; the frame never waits.

#include <functional>
#include <string>

#include "services/online/OnlineEvent.h"

namespace pellamo {

class OnlineTransport {
public:
    using Done = std::function<void(OnlineReply)>;
    using OnOpen = std::function<void()>;
    using OnEvent = std::function<void(OnlineEvent)>;
    using OnClosed = std::function<void(std::string why)>;

    /// Largest answer body accepted; a longer one fails unreached (status 0).
    static constexpr std::size_t kMaxReplyBytes = std::size_t{4} * 1024 * 1024;
    /// Seconds one request may take, from connect to the last byte.
    static constexpr double kRequestSeconds = 5.0;
    /// Seconds a stream may stay silent before it counts as lost (the server sends keep-alives).
    static constexpr double kStreamSilenceSeconds = 30.0;

    /// Sends `method` ("GET" or "POST") to `url` with `jsonBody` (POST only); `done` runs on the
    /// main thread. Requests are sent in the order asked.
    /// `bearer` ("" for none) goes in the Authorization header.
    static void Send(const std::string& method, const std::string& url, const std::string& jsonBody,
                     const std::string& bearer, Done done);
    /// Opens an event stream on `url` after `delaySeconds`, resuming after `lastEventId` ("" from
    /// the start). The callbacks run on the main thread until CloseStream; `closed` ends the stream
    /// (the caller opens a new one to go on). Answers the stream's handle.
    /// `bearer` as in Send (the browser's EventSource cannot set headers, so there it goes in the
    /// address as `token`).
    static int OpenStream(const std::string& url, const std::string& lastEventId, const std::string& bearer,
                          double delaySeconds, OnOpen open, OnEvent event, OnClosed closed);
    /// Ends a stream; its callbacks no longer run. Unknown handles are ignored.
    static void CloseStream(int handle);
    /// Ends every stream and request (quitting, test resets); pending callbacks are dropped.
    static void Shutdown();
};

} // namespace pellamo
