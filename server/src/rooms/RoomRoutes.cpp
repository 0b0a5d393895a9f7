/*
 * Serves the HTTP routes for rooms: creating one, joining by code, reading a snapshot, sending
 * ops, leaving and following events. Handlers apply a rate limit first, then check the input, and
 * only then take a database connection. Creating and joining both end in AddPlayer, which writes
 * the player and the join event inside the caller's transaction, and both hand out a fresh token
 * of which only the hash is stored. Later requests present that token and are matched by its hash.
 * Ops, leaving and the event stream are passed on to ApplyOp, LeaveRoom and StreamEvents.
 */
#include "rooms/RoomRoutes.h"

#include <cctype>
#include <chrono>
#include <memory>

#include "core/Http.h"
#include "core/Ids.h"
#include "core/Log.h"
#include "core/Pg.h"
#include "core/ServerContext.h"
#include "rooms/RoomData.h"
#include "rooms/RoomEvents.h"
#include "rooms/RoomOps.h"

namespace pellamo::server {

using nlohmann::json;

namespace {

// Used both to draw a code and to check one on joining, so changing it makes codes already handed
// out impossible to enter.
constexpr size_t kCodeLength = 6;
// The group captures the room id as `matches[1]`. Ids are 16 random bytes in hex, hence 32 digits.
constexpr const char* kRoomPath = R"(/v1/rooms/([0-9a-f]{32}))";

// Allows folders and extensions in a picture name; CreateRoom then refuses the forms that could
// climb out of a folder.
bool IsPictureChar(char c) {
    return IsIdChar(c) || c == '.' || c == '/';
}

// Uses the database's clock so that all copies of the server agree on times. clock_timestamp()
// keeps moving inside a transaction, where now() would stay at its start.
long long DbNowMs(PGconn* conn) {
    return PgExec(conn, "SELECT (extract(epoch from clock_timestamp()) * 1000)::bigint").Int(0, 0);
}

// The caller's token, checked for shape (the database holds only its hash).
std::string TokenHash(const httplib::Request& req) {
    const std::string token = BearerToken(req);
    if (!IsHex(token, 32)) throw ApiError(401, "unauthorized", "a player token is needed");
    return Sha256Hex(token);
}

// The plain token leaves the server only in this answer. It cannot be looked up again later, since
// the database has just the hash.
json JoinAnswer(const std::string& roomId, const std::string& code, long long codeExpiresMs, int slot,
                const std::string& name, const std::string& token) {
    return {{"roomId", roomId},
            {"code", code},
            {"codeExpiresAtMs", codeExpiresMs},
            {"player", {{"id", slot}, {"name", name}, {"colour", PlayerColour(slot)}}},
            {"token", token}};
}

// Needs an open transaction and a room with id, player, nowMs and lastEvent filled in. The player
// row and the join event are committed together by the caller.
void AddPlayer(PGconn* conn, LockedRoom& room, const std::string& tokenHash, const std::string& name) {
    PgExec(conn, "INSERT INTO room_players (room_id, slot, token_hash, name, joined_ms) VALUES ($1, $2, $3, $4, $5)",
           {room.id, std::to_string(room.player), tokenHash, name, std::to_string(room.nowMs)});
    std::vector<PgStatement> pending;
    AppendEvent(room, "join", "", {{"name", name}, {"colour", PlayerColour(room.player)}}, pending);
    for (const PgStatement& st : pending) PgExec(conn, st.sql, st.params);
}

void CreateRoom(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    // The caller has no token yet, so the limit goes by address alone.
    Limit(ctx, "create", "a:" + ClientAddress(req, ctx), ctx.config.createPerMinute, 60000);
    const json body = ParseBody(req, ctx.config.maxJsonBody);
    const std::string picture = StringField(body, "picture", 1, 96, IsPictureChar);
    // Refuses `../a` and `/a` but lets `a/b` through. front() is valid because the name has at
    // least one character.
    if (picture.find("..") != std::string::npos || picture.front() == '/') throw BadRequest("picture is not a name");
    const int columns = static_cast<int>(IntField(body, "columns", kMinSide, kMaxSide));
    const int rows = static_cast<int>(IntField(body, "rows", kMinSide, kMaxSide));
    const long long seed = IntField(body, "seed", 0, 2147483647, 0);
    const bool requireConnection = BoolField(body, "requireConnection", false);
    const std::string name = StringField(body, "name", 0, 24, IsNameChar, std::string());

    PgPool::Lease conn = ctx.db.Acquire();
    const std::string token = RandomHex(16);
    // Makes up to six tries, attempts 0 to 5. Each draws a new room id and a new code, while the
    // player's token stays the same.
    for (int attempt = 0;; ++attempt) {
        LockedRoom room;
        room.id = RandomHex(16);
        room.columns = columns;
        room.rows = rows;
        room.player = 0;
        const std::string code = RandomCode(kCodeLength);
        try {
            // Lives inside the try block so that it is destroyed before the handler runs and the
            // next attempt starts its own transaction on the same connection.
            PgTransaction tx(conn.get());
            room.nowMs = DbNowMs(conn.get());
            // The long long factor keeps the product in 64 bits: a lifetime of 3600 seconds adds
            // 3600000 ms.
            const long long expires = room.nowMs + ctx.config.codeTtlSeconds * 1000LL;
            // An expired code is free again: its room keeps going without one.
            PgExec(conn.get(), "UPDATE rooms SET code = NULL WHERE code = $1 AND code_expires_ms <= $2",
                   {code, std::to_string(room.nowMs)});
            PgExec(conn.get(),
                   "INSERT INTO rooms (id, code, code_expires_ms, picture, columns, rows, seed, require_connection, "
                   "created_ms) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)",
                   {room.id, code, std::to_string(expires), picture, std::to_string(columns), std::to_string(rows),
                    std::to_string(seed), requireConnection ? "t" : "f", std::to_string(room.nowMs)});
            // Both ends of the series are included, so 4 columns and 3 rows give pieces 0 to 11.
            // Each piece starts as a group of its own, with g equal to p.
            PgExec(conn.get(), "INSERT INTO room_pieces (room_id, p, g) SELECT $1, i, i FROM generate_series(0, $2) i",
                   {room.id, std::to_string(columns * rows - 1)});
            // The creator takes slot 0, and with lastEvent still 0 the join becomes event 1.
            AddPlayer(conn.get(), room, Sha256Hex(token), name);
            tx.Commit();
            ReplyJson(res, 201, JoinAnswer(room.id, code, expires, 0, name, token));
            LogInfo("room " + ShortId(room.id) + " created");
            return;
        } catch (const PgError& e) {
            // A code already taken: draw another.
            if (e.sqlState != "23505" || attempt >= 5) throw;
        }
    }
}

void JoinByCode(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    Limit(ctx, "join", "a:" + ClientAddress(req, ctx), ctx.config.joinPerMinute, 60000);
    const json body = ParseBody(req, ctx.config.maxJsonBody);
    std::string code = StringField(body, "code", kCodeLength, kCodeLength,
                                   [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
    // Lets a player type the code in lower case: `ab12cd` is looked up as `AB12CD`.
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string name = StringField(body, "name", 0, 24, IsNameChar, std::string());

    PgPool::Lease conn = ctx.db.Acquire();
    PgTransaction tx(conn.get());
    // Locking the room row makes joins to one room wait for each other. Without it two players
    // could read the same free slot, or append events from the same last id.
    PgResult r =
        PgExec(conn.get(),
               "SELECT id, code_expires_ms, last_event, (extract(epoch from clock_timestamp()) * 1000)::bigint "
               "FROM rooms WHERE code = $1 FOR UPDATE",
               {code});
    if (r.Rows() == 0) throw ApiError(404, "not_found", "no room has this code");
    // Holds only what AddPlayer and the bell need; columns and rows stay 0 here.
    LockedRoom room;
    room.id = r.Text(0, 0);
    const long long expires = r.Int(0, 1);
    room.lastEvent = r.Int(0, 2);
    room.nowMs = r.Int(0, 3);
    // The moment of expiry itself counts as expired, matching the `<=` with which CreateRoom frees
    // old codes.
    if (room.nowMs >= expires) throw ApiError(410, "code_expired", "the room code has expired");
    PgResult slots = PgExec(conn.get(), "SELECT slot FROM room_players WHERE room_id = $1 ORDER BY slot", {room.id});
    // Finds the lowest free slot, relying on the rows being sorted. Slots 0, 1, 3 give 2, and 0,
    // 1, 2 give 3. With all 20 taken it reaches 20 and the room is full. Leaving only flags the
    // player's row, so it does not free a slot.
    int free = 0;
    for (int i = 0; i < slots.Rows() && slots.Int(i, 0) == free; ++i) ++free;
    if (free >= kMaxPlayers) throw ApiError(409, "room_full", "the room is full");
    room.player = free;
    const std::string token = RandomHex(16);
    AddPlayer(conn.get(), room, Sha256Hex(token), name);
    tx.Commit();
    ctx.bell.Ring(room.id, room.lastEvent);
    ReplyJson(res, 200, JoinAnswer(room.id, code, expires, room.player, name, token));
}

// Answers the room's whole state together with its last event id. A reader that opens the event
// stream from that id continues without a gap or a repeat.
void Snapshot(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    LimitTokenAndAddress(ctx, req, "read", ctx.config.readsPerSecond, ctx.config.addressReadsPerSecond, 1000);
    const std::string roomId = req.matches[1];
    const std::string hash = TokenHash(req);
    PgPool::Lease conn = ctx.db.Acquire();
    // One consistent view: the pieces and players as of lastEventId exactly.
    PgTransaction tx(conn.get(), "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    // Throws for an unknown room or player, so the room query after it, in the same view, can read
    // row 0 without checking.
    const int you = FindPlayer(conn.get(), roomId, hash);
    PgResult r = PgExec(conn.get(),
                        "SELECT code, code_expires_ms, picture, columns, rows, seed, require_connection, created_ms, "
                        "started_ms, finished_ms, last_event FROM rooms WHERE id = $1",
                        {roomId});
    auto optional = [&r](int col) { return r.IsNull(0, col) ? json(nullptr) : json(r.Int(0, col)); };
    json room{{"id", roomId},
              {"code", r.IsNull(0, 0) ? json(nullptr) : json(r.Text(0, 0))},
              {"codeExpiresAtMs", r.Int(0, 1)},
              {"picture", r.Text(0, 2)},
              {"columns", r.Int(0, 3)},
              {"rows", r.Int(0, 4)},
              {"seed", r.Int(0, 5)},
              {"requireConnection", r.Bool(0, 6)},
              {"createdAtMs", r.Int(0, 7)},
              {"startedAtMs", optional(8)},
              {"finishedAtMs", optional(9)},
              {"lastEventId", r.Int(0, 10)}};
    // Stays null until the room has both a start and a finish.
    room["timeMs"] = r.IsNull(0, 9) || r.IsNull(0, 8) ? json(nullptr) : json(r.Int(0, 9) - r.Int(0, 8));
    // No lock is held here; the struct only carries the id and size that LoadPieces needs to build
    // the board.
    LockedRoom locked;
    locked.id = roomId;
    locked.columns = static_cast<int>(r.Int(0, 3));
    locked.rows = static_cast<int>(r.Int(0, 4));
    // Players who left are still listed, with `left` set, so their slot keeps its name and colour.
    json players = json::array();
    PgResult pr =
        PgExec(conn.get(), "SELECT slot, name, left_room FROM room_players WHERE room_id = $1 ORDER BY slot", {roomId});
    for (int i = 0; i < pr.Rows(); ++i) {
        const int slot = static_cast<int>(pr.Int(i, 0));
        players.push_back(
            {{"id", slot}, {"name", pr.Text(i, 1)}, {"colour", PlayerColour(slot)}, {"left", pr.Bool(i, 2)}});
    }
    json pieces = json::array();
    const RoomBoard board = LoadPieces(conn.get(), locked, std::nullopt);
    for (const RoomPiece& p : board.pieces) pieces.push_back(PieceJson(p));
    // Ends the read-only view before the reply is built.
    tx.Commit();
    ReplyJson(res, 200, {{"room", room}, {"you", you}, {"players", players}, {"pieces", pieces}});
}

void Ops(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    LimitTokenAndAddress(ctx, req, "ops", ctx.config.opsPerSecond, ctx.config.addressOpsPerSecond, 1000);
    const std::string hash = TokenHash(req);
    const json body = ParseBody(req, ctx.config.maxJsonBody);
    ReplyJson(res, 200, ApplyOp(ctx, req.matches[1], hash, body));
}

// Draws on the same "ops" limit as Ops, so leaving counts against a player's op rate.
void Leave(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    LimitTokenAndAddress(ctx, req, "ops", ctx.config.opsPerSecond, ctx.config.addressOpsPerSecond, 1000);
    ReplyJson(res, 200, LeaveRoom(ctx, req.matches[1], TokenHash(req)));
}

} // namespace

std::vector<Migration> RoomMigrations() {
    return RoomSchema();
}

// The handlers keep a reference to `ctx`, so it must outlive the server. The order of the routes
// does not matter: `join` is not 32 hex digits and cannot be taken for a room id.
void RegisterRoomRoutes(httplib::Server& http, ServerContext& ctx) {
    const std::string room = kRoomPath;
    http.Post("/v1/rooms", Route("rooms.create", [&ctx](const auto& q, auto& s) { CreateRoom(ctx, q, s); }));
    http.Post("/v1/rooms/join", Route("rooms.join", [&ctx](const auto& q, auto& s) { JoinByCode(ctx, q, s); }));
    http.Get(room, Route("rooms.snapshot", [&ctx](const auto& q, auto& s) { Snapshot(ctx, q, s); }));
    http.Post(room + "/ops", Route("rooms.ops", [&ctx](const auto& q, auto& s) { Ops(ctx, q, s); }));
    http.Post(room + "/leave", Route("rooms.leave", [&ctx](const auto& q, auto& s) { Leave(ctx, q, s); }));
    http.Get(room + "/events", Route("rooms.events", [&ctx](const auto& q, auto& s) { StreamEvents(ctx, q, s); }));
}

} // namespace pellamo::server
