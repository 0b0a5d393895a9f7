#pragma once
// OnlineClient: the game's one way to the game server, on the main thread. Requests go to the
// server copy in use; one that does not answer hands the request to the next copy (requests are
// safe to repeat: every op carries the client's own op id). A listened stream stays open until
// Unlisten: when it drops it is opened again, on the next copy if its own is gone, resuming after
// the last event it delivered, so no event is lost or seen twice. Nothing here blocks a frame.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "services/online/OnlineEvent.h"

namespace pellamo {

class OnlineClient {
public:
    using Done = std::function<void(const OnlineReply&)>;
    using OnEvent = std::function<void(const OnlineEvent&)>;

    /// True when a server address is configured (OnlineSettings).
    static bool Enabled();
    /// POSTs `body` to `path` (for example "/v1/rooms"); `done` runs on the main thread. Without
    /// a server it fails at once (status 0), still through the main thread.
    /// `bearer` ("" for none) is the player's token for the room.
    static void Post(const std::string& path, const nlohmann::json& body, Done done, const std::string& bearer = "");
    /// GETs `path`; as Post.
    static void Get(const std::string& path, Done done, const std::string& bearer = "");
    /// Keeps an event stream on `path` open and hands each event to `onEvent` on the main
    /// thread; `lastEventId` resumes after that event ("" from the start). Answers a handle.
    static int Listen(const std::string& path, const std::string& lastEventId, OnEvent onEvent,
                      const std::string& bearer = "");
    /// Ends a stream that Listen opened; unknown handles are ignored.
    static void Unlisten(int handle);
    /// The resume point of a listened stream ("" before its first event).
    static std::string LastEventId(int handle);
    /// True while a stream is open or the last request reached a server.
    static bool Connected();
    /// The base address of the server copy in use ("" offline).
    static std::string CurrentAddress();
    /// Requests sent and not answered yet.
    static int PendingRequests();
    /// A random id for an op or a client: 32 hex digits from the system's random source.
    static std::string NewId();

    /// What the automation `state` shows of the room the player is in (set by the room's owner).
    struct RoomView {
        std::string code; ///< the short room code; "" when in no room
        int players = 0;  ///< players in the room now
    };
    static void SetRoomView(RoomView view);
    /// When the player's puzzles last synced (set by the sync); null until then.
    static void SetLastSync(nlohmann::json lastSync);
    /// {address, connected, room, players, lastSync} for the automation `state`.
    static nlohmann::ordered_json Describe();
};

} // namespace pellamo
