// Rooms in PostgreSQL: the schema, the locked read of a room, pieces loaded and stored, events
// appended. Every write happens inside a transaction holding the room's row lock, so a room's
// events get consecutive ids in commit order on every copy.
#pragma once

#include <libpq-fe.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/Migrations.h"
#include "rooms/DropJudge.h"

namespace pellamo::server {

inline constexpr int kMaxPlayers = 20;
inline constexpr int kMinSide = 2;
inline constexpr int kMaxSide = 20;

/// `#RRGGBB` of player slot 0–19.
const char* PlayerColour(int slot);

std::vector<Migration> RoomSchema();

/// A room row read under its lock (FOR UPDATE), with the caller's slot and the database's clock.
struct LockedRoom {
    std::string id;
    int columns = 0;
    int rows = 0;
    bool requireConnection = false;
    long long lastEvent = 0;
    std::optional<long long> startedMs;
    std::optional<long long> finishedMs;
    long long nowMs = 0;
    int player = -1;
    bool playerLeft = false;
};

/// Locks the room and finds the player holding `tokenHash`; throws 404 for no room, 401 for no
/// such player.
LockedRoom LockRoomForPlayer(PGconn* conn, const std::string& roomId, const std::string& tokenHash);
/// The slot of the player holding `tokenHash` in the room (no lock); throws 404 / 401.
int FindPlayer(PGconn* conn, const std::string& roomId, const std::string& tokenHash);

/// The pieces of piece `p`'s group, or every piece (`all`).
RoomBoard LoadPieces(PGconn* conn, const LockedRoom& room, std::optional<int> groupOf);
/// Writes the listed pieces back.
void StorePieces(PGconn* conn, const std::string& roomId, const RoomBoard& board, const std::vector<int>& which);
/// Appends the next event (id lastEvent + 1, which the room row takes too) and answers its data.
nlohmann::json AppendEvent(PGconn* conn, LockedRoom& room, const std::string& kind, const std::string& opId,
                           nlohmann::json data);
/// The stored answer of an op already applied, if any.
std::optional<nlohmann::json> FindReplay(PGconn* conn, const LockedRoom& room, const std::string& opId);
/// A piece as the protocol shows it.
nlohmann::json PieceJson(const RoomPiece& p);

} // namespace pellamo::server
