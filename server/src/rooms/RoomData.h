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
#include "core/Pg.h"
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

/// The statement locking the room, finding the player holding `tokenHash` and, for an op id,
/// the answer it had if it was applied before; ReadLockedRoom reads its result (404 for no room,
/// 401 for no such player).
PgStatement LockRoomStatement(const std::string& roomId, const std::string& tokenHash, const std::string& opId = "");
LockedRoom ReadLockedRoom(const PgResult& r, const std::string& roomId,
                          std::optional<nlohmann::json>* replay = nullptr);
/// Both in one go.
LockedRoom LockRoomForPlayer(PGconn* conn, const std::string& roomId, const std::string& tokenHash);
/// The slot of the player holding `tokenHash` in the room (no lock); throws 404 / 401.
int FindPlayer(PGconn* conn, const std::string& roomId, const std::string& tokenHash);

/// Reads the pieces of piece `groupOf`'s group, or every piece; ReadPieces makes the board of it
/// (pieces not read have group -1).
PgStatement PiecesStatement(const std::string& roomId, std::optional<int> groupOf);
RoomBoard ReadPieces(const PgResult& r, const LockedRoom& room);
RoomBoard LoadPieces(PGconn* conn, const LockedRoom& room, std::optional<int> groupOf);
/// Writes the listed pieces back (nothing to send when the list is empty).
std::optional<PgStatement> StorePiecesStatement(const std::string& roomId, const RoomBoard& board,
                                                const std::vector<int>& which);
/// Appends the next event (id lastEvent + 1, which the room row takes too) to `pending` and
/// answers its data.
nlohmann::json AppendEvent(LockedRoom& room, const std::string& kind, const std::string& opId, nlohmann::json data,
                           std::vector<PgStatement>& pending);
/// A piece as the protocol shows it.
nlohmann::json PieceJson(const RoomPiece& p);

} // namespace pellamo::server
