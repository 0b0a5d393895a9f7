// The ops a player sends in a room: grab (a lease on a group), move, drop (judged by the
// server), release; and leaving.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace pellamo::server {

struct ServerContext;

/// Applies one op for the player holding `tokenHash`; answers {"event", "replayed"}. Throws
/// ApiError for anything refused (nothing changed then).
nlohmann::json ApplyOp(ServerContext& ctx, const std::string& roomId, const std::string& tokenHash,
                       const nlohmann::json& body);
/// The player leaves: their leases end. Answers {"event"}.
nlohmann::json LeaveRoom(ServerContext& ctx, const std::string& roomId, const std::string& tokenHash);

} // namespace pellamo::server
