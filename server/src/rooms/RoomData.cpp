/*
 * Moves a room between Postgres and the structs the rules work on. Some functions only build a
 * statement and others only read a result; LockRoomForPlayer and LoadPieces do both on a given
 * connection. A change starts by locking the room's row, works on the LockedRoom and RoomBoard
 * read under that lock, and goes back through StorePiecesStatement and AppendEvent. Those two run
 * nothing themselves, so the caller must execute their statements before its transaction ends.
 */
#include "rooms/RoomData.h"

#include <charconv>

#include "core/Http.h"
#include "core/Pg.h"

namespace pellamo::server {

using nlohmann::json;

// A slot outside the range gets grey. The list has 20 colours: raising kMaxPlayers without adding
// more would leave null pointers in the table.
const char* PlayerColour(int slot) {
    static constexpr const char* kColours[kMaxPlayers] = {
        "#E6194B", "#3CB44B", "#4363D8", "#F58231", "#911EB4", "#42D4F4", "#F032E6", "#9A6324", "#469990", "#800000",
        "#808000", "#000075", "#FFE119", "#DCBEFF", "#AAFFC3", "#FABED4", "#BFEF45", "#FFD8B1", "#A9A9A9", "#000000"};
    return slot >= 0 && slot < kMaxPlayers ? kColours[slot] : "#808080";
}

// UNIQUE lets NULL repeat, which two columns rely on: many rooms may have no code, and a player
// may have many events without an op_id. An op_id that is given can be stored only once per player
// and room.
std::vector<Migration> RoomSchema() {
    return {{"rooms-001", R"SQL(
CREATE TABLE rooms (
    id text PRIMARY KEY,
    code text UNIQUE,
    code_expires_ms bigint NOT NULL,
    picture text NOT NULL,
    columns int NOT NULL,
    rows int NOT NULL,
    seed int NOT NULL,
    require_connection boolean NOT NULL,
    created_ms bigint NOT NULL,
    started_ms bigint,
    finished_ms bigint,
    last_event bigint NOT NULL DEFAULT 0
);
CREATE TABLE room_players (
    room_id text NOT NULL REFERENCES rooms(id) ON DELETE CASCADE,
    slot int NOT NULL,
    token_hash text NOT NULL UNIQUE,
    name text NOT NULL,
    left_room boolean NOT NULL DEFAULT false,
    joined_ms bigint NOT NULL,
    PRIMARY KEY (room_id, slot)
);
CREATE TABLE room_pieces (
    room_id text NOT NULL REFERENCES rooms(id) ON DELETE CASCADE,
    p int NOT NULL,
    g int NOT NULL,
    x double precision NOT NULL DEFAULT 0,
    y double precision NOT NULL DEFAULT 0,
    on_board boolean NOT NULL DEFAULT false,
    placed boolean NOT NULL DEFAULT false,
    holder int,
    lease_until_ms bigint,
    PRIMARY KEY (room_id, p)
);
CREATE INDEX room_pieces_group ON room_pieces (room_id, g);
CREATE TABLE room_events (
    room_id text NOT NULL REFERENCES rooms(id) ON DELETE CASCADE,
    id bigint NOT NULL,
    player int NOT NULL,
    op_id text,
    kind text NOT NULL,
    data text NOT NULL,
    PRIMARY KEY (room_id, id),
    UNIQUE (room_id, player, op_id)
);
)SQL"}};
}

namespace {

// clock_timestamp() moves on during a transaction, while now() would stay at its start. A
// statement that waited for a lock thus still reads the current time.
constexpr const char* kNowMs = "(extract(epoch from clock_timestamp()) * 1000)::bigint";

} // namespace

// The LEFT JOIN keeps the room's row even when the token matches nobody, so the reader can tell a
// missing room from a stranger. FOR UPDATE OF r locks just the room, which makes writers of one
// room take turns. The inner SELECT finds the stored event of an opId that was already handled.
PgStatement LockRoomStatement(const std::string& roomId, const std::string& tokenHash, const std::string& opId) {
    return {std::string("SELECT r.columns, r.rows, r.require_connection, r.last_event, r.started_ms, r.finished_ms, ") +
                kNowMs +
                ", p.slot, p.left_room, (SELECT e.data FROM room_events e WHERE e.room_id = r.id AND e.player = "
                "p.slot AND e.op_id = $3) FROM rooms r LEFT JOIN room_players p ON p.room_id = r.id AND "
                "p.token_hash = $2 WHERE r.id = $1 FOR UPDATE OF r",
            {roomId, tokenHash, opId}};
}

// Reads columns by position, so the numbers must follow the SELECT list of LockRoomStatement. No
// row means no room (404); a null slot means the token is no player's (401). A stored event goes
// to replay only if the caller passed a place for it.
LockedRoom ReadLockedRoom(const PgResult& r, const std::string& roomId, std::optional<json>* replay) {
    if (r.Rows() == 0) throw ApiError(404, "not_found", "no such room");
    if (r.IsNull(0, 7)) throw ApiError(401, "unauthorized", "not a player of this room");
    LockedRoom room;
    room.id = roomId;
    room.columns = static_cast<int>(r.Int(0, 0));
    room.rows = static_cast<int>(r.Int(0, 1));
    room.requireConnection = r.Bool(0, 2);
    room.lastEvent = r.Int(0, 3);
    room.startedMs = r.OptInt(0, 4);
    room.finishedMs = r.OptInt(0, 5);
    room.nowMs = r.Int(0, 6);
    room.player = static_cast<int>(r.Int(0, 7));
    room.playerLeft = r.Bool(0, 8);
    if (replay && !r.IsNull(0, 9)) *replay = json::parse(r.Text(0, 9));
    return room;
}

// The lock lasts until the transaction ends, so the caller needs one open; otherwise it is gone as
// soon as the statement finishes.
LockedRoom LockRoomForPlayer(PGconn* conn, const std::string& roomId, const std::string& tokenHash) {
    const PgStatement st = LockRoomStatement(roomId, tokenHash);
    return ReadLockedRoom(PgExec(conn, st.sql, st.params), roomId);
}

// The same two refusals as ReadLockedRoom, but without a lock, for callers that only need the
// slot. It does not look at whether the player has left.
int FindPlayer(PGconn* conn, const std::string& roomId, const std::string& tokenHash) {
    PgResult r = PgExec(conn,
                        "SELECT p.slot FROM rooms r LEFT JOIN room_players p ON p.room_id = r.id AND p.token_hash = $2 "
                        "WHERE r.id = $1",
                        {roomId, tokenHash});
    if (r.Rows() == 0) throw ApiError(404, "not_found", "no such room");
    if (r.IsNull(0, 0)) throw ApiError(401, "unauthorized", "not a player of this room");
    return static_cast<int>(r.Int(0, 0));
}

// groupOf is the id of a piece, not of a group: the rows are those of whatever group that piece is
// in now.
PgStatement PiecesStatement(const std::string& roomId, std::optional<int> groupOf) {
    const std::string columns = "SELECT p, g, x, y, on_board, placed, holder, lease_until_ms FROM room_pieces ";
    if (!groupOf) return {columns + "WHERE room_id = $1", {roomId}};
    return {columns + "WHERE room_id = $1 AND g = (SELECT g FROM room_pieces WHERE room_id = $1 AND p = $2)",
            {roomId, std::to_string(*groupOf)}};
}

RoomBoard ReadPieces(const PgResult& r, const LockedRoom& room) {
    RoomBoard board;
    board.columns = room.columns;
    board.rows = room.rows;
    board.requireConnection = room.requireConnection;
    // Sized for the whole board even when one group is read, because pieces are looked up by id.
    board.pieces.resize(static_cast<size_t>(room.columns * room.rows));
    for (size_t i = 0; i < board.pieces.size(); ++i) {
        board.pieces[i].p = static_cast<int>(i);
        // Real groups are never negative, so an unread piece cannot be taken for a member of one.
        // It also counts as not placed, so IsBoardComplete is false for a board read in part.
        board.pieces[i].g = -1; // not read
    }
    for (int i = 0; i < r.Rows(); ++i) {
        const auto p = static_cast<size_t>(r.Int(i, 0));
        // A negative p turns into a huge size_t and is skipped here as well.
        if (p >= board.pieces.size()) continue;
        RoomPiece& piece = board.pieces[p];
        piece.g = static_cast<int>(r.Int(i, 1));
        piece.x = r.Real(i, 2);
        piece.y = r.Real(i, 3);
        piece.onBoard = r.Bool(i, 4);
        piece.placed = r.Bool(i, 5);
        piece.holder = r.IsNull(i, 6) ? -1 : static_cast<int>(r.Int(i, 6));
        piece.leaseUntilMs = r.IsNull(i, 7) ? 0 : r.Int(i, 7);
    }
    return board;
}

RoomBoard LoadPieces(PGconn* conn, const LockedRoom& room, std::optional<int> groupOf) {
    const PgStatement st = PiecesStatement(room.id, groupOf);
    return ReadPieces(PgExec(conn, st.sql, st.params), room);
}

namespace {

// to_chars writes the shortest text that reads back as the same number and ignores the locale, so
// positions survive storage unchanged. 32 bytes hold any int, long long or double in that form.
template <typename T> void AppendNumber(std::string& out, T v) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

} // namespace

// Gives no statement when nothing changed. Ids in the list must be valid and should not repeat,
// since an UPDATE joined to two rows for one piece uses just one of them.
std::optional<PgStatement> StorePiecesStatement(const std::string& roomId, const RoomBoard& board,
                                                const std::vector<int>& which) {
    if (which.empty()) return std::nullopt;
    // One statement for the lot: arrays of the columns, unnested side by side.
    std::string ps = "{", gs = "{", xs = "{", ys = "{", onBoard = "{", placed = "{", holders = "{", leases = "{";
    bool first = true;
    for (int p : which) {
        const RoomPiece& q = board.pieces[static_cast<size_t>(p)];
        if (!first) {
            for (std::string* s : {&ps, &gs, &xs, &ys, &onBoard, &placed, &holders, &leases}) s->push_back(',');
        }
        first = false;
        // Pieces 3 and 7 in group 3, held by nobody, give ps "{3,7}", gs "{3,3}" and holders
        // "{NULL,NULL}".
        AppendNumber(ps, q.p);
        AppendNumber(gs, q.g);
        AppendNumber(xs, q.x);
        AppendNumber(ys, q.y);
        onBoard += q.onBoard ? "t" : "f";
        placed += q.placed ? "t" : "f";
        if (q.holder >= 0) AppendNumber(holders, q.holder);
        else holders += "NULL";
        // The lease follows the holder: without one both are NULL, which ReadPieces turns back
        // into -1 and 0.
        if (q.holder >= 0) AppendNumber(leases, q.leaseUntilMs);
        else leases += "NULL";
    }
    for (std::string* s : {&ps, &gs, &xs, &ys, &onBoard, &placed, &holders, &leases}) s->push_back('}');
    // unnest pairs the arrays by position, so each needs exactly one element per piece; hence NULL
    // is written out above rather than left empty.
    return PgStatement{
        "UPDATE room_pieces AS r SET g = u.g, x = u.x, y = u.y, on_board = u.on_board, placed = u.placed, "
        "holder = u.holder, lease_until_ms = u.lease FROM unnest($2::int[], $3::int[], $4::float8[], $5::float8[], "
        "$6::bool[], $7::bool[], $8::int[], $9::bigint[]) AS u(p, g, x, y, on_board, placed, holder, lease) "
        "WHERE r.room_id = $1 AND r.p = u.p",
        {roomId, ps, gs, xs, ys, onBoard, placed, holders, leases}};
}

// Numbers the event and queues two statements: the event's row and the room's new last_event. Call
// it with the room's row locked, or two writers could take the same id.
json AppendEvent(LockedRoom& room, const std::string& kind, const std::string& opId, json data,
                 std::vector<PgStatement>& pending) {
    const long long id = room.lastEvent + 1;
    // These fields go into the data before it is stored, so the row holds the complete event and a
    // replayed opId gets the same JSON as the first time.
    data["id"] = id;
    data["kind"] = kind;
    data["player"] = room.player;
    if (!opId.empty()) data["opId"] = opId;
    // An empty opId is stored as NULL, because empty strings would collide under the UNIQUE rule
    // at the player's second such event.
    pending.push_back(
        {"INSERT INTO room_events (room_id, id, player, op_id, kind, data) VALUES ($1, $2, $3, $4, $5, $6)",
         {room.id, std::to_string(id), std::to_string(room.player), opId.empty() ? PgParam{} : PgParam{opId}, kind,
          data.dump()}});
    pending.push_back({"UPDATE rooms SET last_event = $2 WHERE id = $1", {room.id, std::to_string(id)}});
    // Lets several events be queued before any statement runs: from lastEvent 41, two calls give
    // 42 and 43.
    room.lastEvent = id;
    return data;
}

// Holder and lease are null together. A lease that has run out still shows with its holder, since
// no clock is consulted here.
json PieceJson(const RoomPiece& p) {
    json j{{"p", p.p}, {"g", p.g}, {"x", p.x}, {"y", p.y}, {"onBoard", p.onBoard}, {"placed", p.placed}};
    j["holder"] = p.holder >= 0 ? json(p.holder) : json(nullptr);
    j["leaseUntilMs"] = p.holder >= 0 ? json(p.leaseUntilMs) : json(nullptr);
    return j;
}

} // namespace pellamo::server
