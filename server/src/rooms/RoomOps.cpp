/*
 * Applies one player op, or a leave, as a single transaction under the room's row lock. ApplyOp
 * reads the body, then sends the begin, the lock and the piece read as one batch. One of the four
 * op functions then changes the in-memory board and queues its SQL in OpWork. The queued writes,
 * the event and the commit go out as a second batch, so a refusal thrown before it writes nothing.
 * LeaveRoom follows the same order with single statements. Both ring the room's bell only after
 * the commit, when a woken reader can see the new rows.
 */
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

// These words become the kind of the stored event and are the same ones ParseKind accepts, so a
// new kind has to be added to both. The empty return is reached only by a value outside the enum.
const char* KindName(Kind k) {
    switch (k) {
    case Kind::Grab: return "grab";
    case Kind::Move: return "move";
    case Kind::Drop: return "drop";
    case Kind::Release: return "release";
    }
    return "";
}

// Scans the whole board and answers piece numbers, which callers use directly as indexes into
// `pieces`. Pieces that were not read carry group -1, so a partly loaded board still gives the
// full group of the piece that was asked for.
std::vector<int> GroupOf(const RoomBoard& b, int g) {
    std::vector<int> out;
    for (const RoomPiece& p : b.pieces)
        if (p.g == g) out.push_back(p.p);
    return out;
}

// The asker must hold the group's lease, still running.
void RequireLease(const RoomBoard& b, int g, const LockedRoom& room) {
    // Every member is checked, not just the piece named in the op. A lease that ends exactly now
    // is over: leaseUntilMs 5000 at nowMs 5000 is refused.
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

// What can be read before the room is known; the piece and position are checked against the
// room's size once it is.
OpInput ReadOp(const json& body) {
    OpInput in{ParseKind(body), StringField(body, "opId", 1, 64, IsIdChar), 0};
    // The room's size is not known yet, so this allows the largest room's range, 0 to 399.
    // CheckAgainstRoom narrows it later.
    in.piece = static_cast<int>(IntField(body, "piece", 0, kMaxSide * kMaxSide - 1));
    if (in.kind == Kind::Drop) in.toTray = BoolField(body, "toTray", false);
    // Grab, release and a drop to the tray carry no position; x and y stay 0 for them, which
    // passes the later position check in any room.
    if (in.kind == Kind::Move || (in.kind == Kind::Drop && !in.toTray)) {
        in.x = NumberField(body, "x", -kMaxSide, 2.0 * kMaxSide);
        in.y = NumberField(body, "y", -kMaxSide, 2.0 * kMaxSide);
    }
    return in;
}

// Must run before an op uses `in.piece` as an index. Positions may lie up to one board size
// outside each edge: with 10 columns and 8 rows, pieces run 0 to 79, x from -10 to 20 and y from
// -8 to 16.
void CheckAgainstRoom(const OpInput& in, const LockedRoom& room) {
    if (in.piece >= room.columns * room.rows) throw BadRequest("piece is out of range");
    if (in.x < -room.columns || in.x > 2.0 * room.columns || in.y < -room.rows || in.y > 2.0 * room.rows)
        throw BadRequest("the position is off the board");
}

// One op's work under the room lock: the statements still to send, and whether it finished.
struct OpWork {
    // Sent in the order queued, with the commit added last.
    std::vector<PgStatement> pending;
    bool finished = false;
};

// The statement is built from the board as it is now, so callers change the pieces first and store
// them after.
void Store(OpWork& w, const LockedRoom& room, const RoomBoard& b, const std::vector<int>& which) {
    if (auto st = StorePiecesStatement(room.id, b, which)) w.pending.push_back(std::move(*st));
}

// Takes or renews the lease on the whole group. The holder may grab again to extend it, and a
// lease that has run out can be taken over without a release.
json Grab(RoomBoard& b, LockedRoom& room, const OpInput& in, int leaseMs, OpWork& w) {
    const int g = b.pieces[static_cast<size_t>(in.piece)].g;
    const std::vector<int> members = GroupOf(b, g);
    for (int p : members) {
        const RoomPiece& q = b.pieces[static_cast<size_t>(p)];
        if (q.placed) throw ApiError(409, "placed", "the piece is already placed");
        // With holder 3 and leaseUntilMs 9000, player 1 is refused at 8999 and accepted at 9000.
        if (q.holder >= 0 && q.holder != room.player && q.leaseUntilMs > room.nowMs)
            throw ApiError(409, "lease_held", "another player holds this piece");
    }
    const long long until = room.nowMs + leaseMs;
    for (int p : members) {
        b.pieces[static_cast<size_t>(p)].holder = room.player;
        b.pieces[static_cast<size_t>(p)].leaseUntilMs = until;
    }
    Store(w, room, b, members);
    // The first grab in a room starts its clock; later ones leave it alone, so the finish time
    // counts from that first grab.
    if (!room.startedMs) {
        w.pending.push_back({"UPDATE rooms SET started_ms = $2 WHERE id = $1", {room.id, std::to_string(room.nowMs)}});
        room.startedMs = room.nowMs;
    }
    return {{"g", g}, {"pieces", members}, {"leaseUntilMs", until}};
}

// Renews the lease but does not store the position: it travels only in the event, and the piece
// rows keep their old place until a drop.
json Move(RoomBoard& b, LockedRoom& room, const OpInput& in, int leaseMs, OpWork& w) {
    const int g = b.pieces[static_cast<size_t>(in.piece)].g;
    RequireLease(b, g, room);
    const long long until = room.nowMs + leaseMs;
    w.pending.push_back({"UPDATE room_pieces SET lease_until_ms = $3 WHERE room_id = $1 AND g = $2",
                         {room.id, std::to_string(g), std::to_string(until)}});
    return {{"g", g}, {"piece", in.piece}, {"x", in.x}, {"y", in.y}, {"leaseUntilMs", until}};
}

// Ends the lease early so that others need not wait for it to run out. Positions are not touched.
json Release(RoomBoard& b, LockedRoom& room, const OpInput& in, OpWork& w) {
    const int g = b.pieces[static_cast<size_t>(in.piece)].g;
    RequireLease(b, g, room);
    w.pending.push_back({"UPDATE room_pieces SET holder = NULL, lease_until_ms = NULL WHERE room_id = $1 AND g = $2",
                         {room.id, std::to_string(g)}});
    return {{"g", g}};
}

json Drop(RoomBoard& b, LockedRoom& room, const OpInput& in, OpWork& w) {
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
        // Clearing the holder is enough to end the lease, since both the lease check and the grab
        // check look at the holder as well as the time.
        q.holder = -1;
        Store(w, room, b, members);
        data["toTray"] = true;
        data["placed"] = false;
        data["pieces"] = json::array({{{"p", q.p}, {"g", q.g}, {"x", q.x}, {"y", q.y}, {"placed", false}}});
        return data;
    }
    // The judge needs the whole board, which is why ApplyOp reads every piece for a drop. It may
    // change more pieces than the dropped one; exactly those in `changed` are stored and reported.
    const DropOutcome out = JudgeDrop(b, in.piece, in.x, in.y, room.nowMs);
    Store(w, room, b, out.changed);
    json pieces = json::array();
    for (int p : out.changed) {
        const RoomPiece& q = b.pieces[static_cast<size_t>(p)];
        pieces.push_back({{"p", q.p}, {"g", q.g}, {"x", q.x}, {"y", q.y}, {"placed", q.placed}});
    }
    data["x"] = in.x;
    data["y"] = in.y;
    data["placed"] = out.placed;
    data["pieces"] = std::move(pieces);
    // Checked after the judge has updated the board, so the drop that completes the puzzle also
    // finishes it.
    w.finished = IsBoardComplete(b);
    return data;
}

} // namespace

json ApplyOp(ServerContext& ctx, const std::string& roomId, const std::string& tokenHash, const json& body) {
    const OpInput in = ReadOp(body);
    PgPool::Lease conn = ctx.db.Acquire();
    // One round trip: begin, lock the room (finding the player and any earlier answer to this op
    // id), read the pieces the op needs. A drop reads them all.
    std::vector<PgResult> first = PgExecBatch(
        conn.get(), {{"BEGIN", {}},
                     LockRoomStatement(roomId, tokenHash, in.opId),
                     PiecesStatement(roomId, in.kind == Kind::Drop ? std::nullopt : std::optional<int>(in.piece))});
    // BEGIN already went out in the batch above, so the guard takes over an open transaction and
    // does not start one.
    PgTransaction tx(conn.get(), PgTransaction::Begun{});
    std::optional<json> earlier;
    LockedRoom room = ReadLockedRoom(first[1], roomId, &earlier);
    // Comes before the other checks so that a resent op gets its first answer even if the puzzle
    // has finished since. Nothing is written and no bell rings.
    if (earlier) return {{"event", std::move(*earlier)}, {"replayed", true}};
    CheckAgainstRoom(in, room);
    if (room.finishedMs) throw ApiError(409, "finished", "the puzzle is finished");
    RoomBoard board = ReadPieces(first[2], room);

    OpWork w;
    // Any accepted op from a player who had left brings them back, in the same commit.
    if (room.playerLeft)
        w.pending.push_back({"UPDATE room_players SET left_room = false WHERE room_id = $1 AND slot = $2",
                             {room.id, std::to_string(room.player)}});
    json data;
    switch (in.kind) {
    case Kind::Grab: data = Grab(board, room, in, ctx.config.leaseMs, w); break;
    case Kind::Move: data = Move(board, room, in, ctx.config.leaseMs, w); break;
    case Kind::Release: data = Release(board, room, in, w); break;
    case Kind::Drop: data = Drop(board, room, in, w); break;
    }
    // Event ids follow on from the room's last one: if that was 41, this op is 42 and a finish
    // event after it is 43.
    json event = AppendEvent(room, KindName(in.kind), in.opId, std::move(data), w.pending);
    if (w.finished) {
        // Started at 1000 and finished at 61000 gives 60000; a room with no start time gives 0.
        const long long timeMs = room.nowMs - room.startedMs.value_or(room.nowMs);
        w.pending.push_back({"UPDATE rooms SET finished_ms = $2 WHERE id = $1", {room.id, std::to_string(room.nowMs)}});
        AppendEvent(room, "finish", "", {{"timeMs", timeMs}}, w.pending);
    }
    // The second round trip: every write and the commit.
    w.pending.push_back({"COMMIT", {}});
    PgExecBatch(conn.get(), w.pending);
    // The batch carried the COMMIT itself, so the guard must be told that the transaction is over.
    tx.MarkCommitted();
    ctx.bell.Ring(roomId, room.lastEvent);
    return {{"event", std::move(event)}, {"replayed", false}};
}

json LeaveRoom(ServerContext& ctx, const std::string& roomId, const std::string& tokenHash) {
    PgPool::Lease conn = ctx.db.Acquire();
    PgTransaction tx(conn.get());
    LockedRoom room = LockRoomForPlayer(conn.get(), roomId, tokenHash);
    // Clears leases by holder without looking at the time, so ones that have already run out are
    // cleared and reported too.
    PgResult r = PgExec(conn.get(),
                        "UPDATE room_pieces SET holder = NULL, lease_until_ms = NULL WHERE room_id = $1 AND holder = "
                        "$2 AND NOT placed RETURNING g",
                        {room.id, std::to_string(room.player)});
    // One row comes back per piece, so a group appears once for each member. Rows with g 7, 7, 2
    // become the list 2, 7.
    std::vector<int> released;
    for (int i = 0; i < r.Rows(); ++i) {
        const int g = static_cast<int>(r.Int(i, 0));
        if (std::find(released.begin(), released.end(), g) == released.end()) released.push_back(g);
    }
    std::sort(released.begin(), released.end());
    std::vector<PgStatement> pending{{"UPDATE room_players SET left_room = true WHERE room_id = $1 AND slot = $2",
                                      {room.id, std::to_string(room.player)}}};
    json event = AppendEvent(room, "leave", "", {{"released", released}}, pending);
    for (const PgStatement& st : pending) PgExec(conn.get(), st.sql, st.params);
    tx.Commit();
    ctx.bell.Ring(roomId, room.lastEvent);
    return {{"event", std::move(event)}};
}

} // namespace pellamo::server
