#include "rooms/RoomOps.h"

#include <algorithm>

#include "core/Http.h"
#include "core/Pg.h"
#include "core/ServerContext.h"
#include "rooms/RoomData.h"

namespace pellamo::server {

using nlohmann::json;

namespace {

enum class Kind { Grab, Move, Drop, Release };

Kind ParseKind(const json& body) {
    const std::string k = StringField(body, "kind", 1, 16, IsIdChar);
    if (k == "grab") return Kind::Grab;
    if (k == "move") return Kind::Move;
    if (k == "drop") return Kind::Drop;
    if (k == "release") return Kind::Release;
    throw BadRequest("unknown kind");
}

const char* KindName(Kind k) {
    switch (k) {
    case Kind::Grab: return "grab";
    case Kind::Move: return "move";
    case Kind::Drop: return "drop";
    case Kind::Release: return "release";
    }
    return "";
}

std::vector<int> GroupOf(const RoomBoard& b, int g) {
    std::vector<int> out;
    for (const RoomPiece& p : b.pieces)
        if (p.g == g) out.push_back(p.p);
    return out;
}

// The asker must hold the group's lease, still running.
void RequireLease(const RoomBoard& b, int g, const LockedRoom& room) {
    for (int p : GroupOf(b, g)) {
        const RoomPiece& q = b.pieces[static_cast<size_t>(p)];
        if (q.holder != room.player || q.leaseUntilMs <= room.nowMs)
            throw ApiError(409, "lease_lost", "you do not hold this piece");
    }
}

struct OpInput {
    Kind kind;
    std::string opId;
    int piece;
    double x = 0.0;
    double y = 0.0;
    bool toTray = false;
};

OpInput ReadOp(const json& body, const LockedRoom& room) {
    OpInput in{ParseKind(body), StringField(body, "opId", 1, 64, IsIdChar), 0};
    in.piece = static_cast<int>(IntField(body, "piece", 0, room.columns * room.rows - 1));
    if (in.kind == Kind::Drop) in.toTray = BoolField(body, "toTray", false);
    if (in.kind == Kind::Move || (in.kind == Kind::Drop && !in.toTray)) {
        in.x = NumberField(body, "x", -room.columns, 2.0 * room.columns);
        in.y = NumberField(body, "y", -room.rows, 2.0 * room.rows);
    }
    return in;
}

json Grab(PGconn* conn, LockedRoom& room, const OpInput& in, int leaseMs) {
    RoomBoard b = LoadPieces(conn, room, in.piece);
    const int g = b.pieces[static_cast<size_t>(in.piece)].g;
    const std::vector<int> members = GroupOf(b, g);
    for (int p : members) {
        const RoomPiece& q = b.pieces[static_cast<size_t>(p)];
        if (q.placed) throw ApiError(409, "placed", "the piece is already placed");
        if (q.holder >= 0 && q.holder != room.player && q.leaseUntilMs > room.nowMs)
            throw ApiError(409, "lease_held", "another player holds this piece");
    }
    const long long until = room.nowMs + leaseMs;
    for (int p : members) {
        b.pieces[static_cast<size_t>(p)].holder = room.player;
        b.pieces[static_cast<size_t>(p)].leaseUntilMs = until;
    }
    StorePieces(conn, room.id, b, members);
    if (!room.startedMs) {
        PgExec(conn, "UPDATE rooms SET started_ms = $2 WHERE id = $1", {room.id, std::to_string(room.nowMs)});
        room.startedMs = room.nowMs;
    }
    return {{"g", g}, {"pieces", members}, {"leaseUntilMs", until}};
}

json Move(PGconn* conn, LockedRoom& room, const OpInput& in, int leaseMs) {
    RoomBoard b = LoadPieces(conn, room, in.piece);
    const int g = b.pieces[static_cast<size_t>(in.piece)].g;
    RequireLease(b, g, room);
    const long long until = room.nowMs + leaseMs;
    PgExec(conn, "UPDATE room_pieces SET lease_until_ms = $3 WHERE room_id = $1 AND g = $2",
           {room.id, std::to_string(g), std::to_string(until)});
    return {{"g", g}, {"piece", in.piece}, {"x", in.x}, {"y", in.y}, {"leaseUntilMs", until}};
}

json Release(PGconn* conn, LockedRoom& room, const OpInput& in) {
    RoomBoard b = LoadPieces(conn, room, in.piece);
    const int g = b.pieces[static_cast<size_t>(in.piece)].g;
    RequireLease(b, g, room);
    PgExec(conn, "UPDATE room_pieces SET holder = NULL, lease_until_ms = NULL WHERE room_id = $1 AND g = $2",
           {room.id, std::to_string(g)});
    return {{"g", g}};
}

json Drop(PGconn* conn, LockedRoom& room, const OpInput& in, bool& finished) {
    RoomBoard b = LoadPieces(conn, room, std::nullopt);
    const int g = b.pieces[static_cast<size_t>(in.piece)].g;
    RequireLease(b, g, room);
    json data{{"g", g}, {"piece", in.piece}};
    if (in.toTray) {
        // Only a loose piece goes back to a tray; a group stays on the board.
        const std::vector<int> members = GroupOf(b, g);
        if (members.size() != 1) throw BadRequest("only a single piece goes back to the tray");
        RoomPiece& q = b.pieces[static_cast<size_t>(in.piece)];
        q.onBoard = false;
        q.x = q.y = 0.0;
        q.holder = -1;
        StorePieces(conn, room.id, b, members);
        data["toTray"] = true;
        data["placed"] = false;
        data["pieces"] = json::array({PieceJson(q)});
        return data;
    }
    const DropOutcome out = JudgeDrop(b, in.piece, in.x, in.y, room.nowMs);
    StorePieces(conn, room.id, b, out.changed);
    json pieces = json::array();
    for (int p : out.changed) {
        const RoomPiece& q = b.pieces[static_cast<size_t>(p)];
        pieces.push_back({{"p", q.p}, {"g", q.g}, {"x", q.x}, {"y", q.y}, {"placed", q.placed}});
    }
    data["x"] = in.x;
    data["y"] = in.y;
    data["placed"] = out.placed;
    data["pieces"] = std::move(pieces);
    finished = IsBoardComplete(b);
    return data;
}

} // namespace

json ApplyOp(ServerContext& ctx, const std::string& roomId, const std::string& tokenHash, const json& body) {
    PgPool::Lease conn = ctx.db.Acquire();
    PgTransaction tx(conn.get());
    LockedRoom room = LockRoomForPlayer(conn.get(), roomId, tokenHash);
    const OpInput in = ReadOp(body, room);
    if (std::optional<json> earlier = FindReplay(conn.get(), room, in.opId))
        return {{"event", std::move(*earlier)}, {"replayed", true}};
    if (room.finishedMs) throw ApiError(409, "finished", "the puzzle is finished");
    if (room.playerLeft)
        PgExec(conn.get(), "UPDATE room_players SET left_room = false WHERE room_id = $1 AND slot = $2",
               {room.id, std::to_string(room.player)});
    bool finished = false;
    json data;
    switch (in.kind) {
    case Kind::Grab: data = Grab(conn.get(), room, in, ctx.config.leaseMs); break;
    case Kind::Move: data = Move(conn.get(), room, in, ctx.config.leaseMs); break;
    case Kind::Release: data = Release(conn.get(), room, in); break;
    case Kind::Drop: data = Drop(conn.get(), room, in, finished); break;
    }
    json event = AppendEvent(conn.get(), room, KindName(in.kind), in.opId, std::move(data));
    if (finished) {
        const long long timeMs = room.nowMs - room.startedMs.value_or(room.nowMs);
        PgExec(conn.get(), "UPDATE rooms SET finished_ms = $2 WHERE id = $1", {room.id, std::to_string(room.nowMs)});
        AppendEvent(conn.get(), room, "finish", "", {{"timeMs", timeMs}});
    }
    tx.Commit();
    ctx.bell.Ring(roomId, room.lastEvent);
    return {{"event", std::move(event)}, {"replayed", false}};
}

json LeaveRoom(ServerContext& ctx, const std::string& roomId, const std::string& tokenHash) {
    PgPool::Lease conn = ctx.db.Acquire();
    PgTransaction tx(conn.get());
    LockedRoom room = LockRoomForPlayer(conn.get(), roomId, tokenHash);
    PgResult r = PgExec(conn.get(),
                        "UPDATE room_pieces SET holder = NULL, lease_until_ms = NULL WHERE room_id = $1 AND holder = "
                        "$2 AND NOT placed RETURNING g",
                        {room.id, std::to_string(room.player)});
    std::vector<int> released;
    for (int i = 0; i < r.Rows(); ++i) {
        const int g = static_cast<int>(r.Int(i, 0));
        if (std::find(released.begin(), released.end(), g) == released.end()) released.push_back(g);
    }
    std::sort(released.begin(), released.end());
    PgExec(conn.get(), "UPDATE room_players SET left_room = true WHERE room_id = $1 AND slot = $2",
           {room.id, std::to_string(room.player)});
    json event = AppendEvent(conn.get(), room, "leave", "", {{"released", released}});
    tx.Commit();
    ctx.bell.Ring(roomId, room.lastEvent);
    return {{"event", std::move(event)}};
}

} // namespace pellamo::server
