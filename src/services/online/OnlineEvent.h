#pragma once
// OnlineEvent and OnlineReply: what the game server sends back, as plain values that cross from
// the transport's threads (or the page's script) to the main thread.

#include <string>

namespace pellamo {

/// One Server-Sent Event: its id (the resume point), its type ("message" when the server names
/// none) and its data lines joined by line breaks.
struct OnlineEvent {
    std::string id;
    std::string type = "message";
    std::string data;
};

/// The outcome of one request. `status` 0 means the server was not reached (or the answer did
/// not arrive whole): the request's effect is unknown, so only requests that are safe to repeat
/// (every op carries its own id) are sent again.
struct OnlineReply {
    int status = 0;
    std::string body;
    std::string error; ///< why it failed, in words for a log line; empty on a 2xx
    bool ok() const { return status >= 200 && status < 300; }
    bool reached() const { return status != 0; }
};

} // namespace pellamo
