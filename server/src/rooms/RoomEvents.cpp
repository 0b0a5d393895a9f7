#include "rooms/RoomEvents.h"

#include <chrono>
#include <memory>

#include "core/Http.h"
#include "core/Ids.h"
#include "core/Pg.h"
#include "core/ServerContext.h"
#include "rooms/RoomData.h"

namespace pellamo::server {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kLookAgain = std::chrono::milliseconds(1000); // without a bell, at least this often
// A reader gone is noticed only when a write fails: the second write after it left.
constexpr auto kPing = std::chrono::seconds(5);
constexpr int kBatch = 500;

long long LastEventId(const httplib::Request& req) {
    std::string text = req.get_header_value("Last-Event-ID");
    if (text.empty() && req.has_param("lastEventId")) text = req.get_param_value("lastEventId");
    if (text.empty()) return 0;
    if (text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        throw BadRequest("the last event id is not a number");
    return std::stoll(text);
}

// One open stream: where it is, what it waits on, and its place among this copy's streams.
struct Stream {
    Stream(ServerContext& c, std::string room, long long last)
            : ctx(c), roomId(std::move(room)), lastId(last), signal(c.bell.Watch(roomId)) {}
    ~Stream() { --ctx.openStreams; }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    ServerContext& ctx;
    std::string roomId;
    long long lastId;
    std::shared_ptr<Bell::Signal> signal;
    Clock::time_point lastWrite = Clock::now();
};

// Writes the events after the stream's last id; answers false when the reader is gone.
bool WriteNewEvents(Stream& s, httplib::DataSink& sink, bool& wrote) {
    std::string out;
    {
        PgPool::Lease conn = s.ctx.db.Acquire();
        PgResult r = PgExec(conn.get(),
                            "SELECT id, kind, data FROM room_events WHERE room_id = $1 AND id > $2 ORDER BY id LIMIT " +
                                std::to_string(kBatch),
                            {s.roomId, std::to_string(s.lastId)});
        for (int i = 0; i < r.Rows(); ++i) {
            out += "id: " + r.Text(i, 0) + "\nevent: " + r.Text(i, 1) + "\ndata: " + r.Text(i, 2) + "\n\n";
            s.lastId = r.Int(i, 0);
        }
    }
    wrote = !out.empty();
    return out.empty() || sink.write(out.data(), out.size());
}

bool Pump(Stream& s, httplib::DataSink& sink) {
    while (!s.ctx.stopping) {
        if (!sink.is_writable()) return false;
        // Rings counted before the read: one that comes while reading is not missed.
        const unsigned long long rings = s.signal->Rings();
        bool wrote = false;
        try {
            if (!WriteNewEvents(s, sink, wrote)) return false;
        } catch (const PgError&) {
            // The database is away for a moment: keep the reader, look again.
        }
        if (wrote) {
            s.lastWrite = Clock::now();
            return true;
        }
        if (Clock::now() - s.lastWrite >= kPing) {
            s.lastWrite = Clock::now();
            return sink.write(": ping\n\n", 8);
        }
        s.signal->Wait(rings, kLookAgain);
    }
    sink.done();
    return true;
}

} // namespace

void StreamEvents(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    LimitTokenAndAddress(ctx, req, "read", ctx.config.readsPerSecond, ctx.config.addressReadsPerSecond, 1000);
    const std::string roomId = req.matches[1];
    const std::string token = BearerToken(req);
    if (!IsHex(token, 32)) throw ApiError(401, "unauthorized", "a player token is needed");
    const long long last = LastEventId(req);
    {
        PgPool::Lease conn = ctx.db.Acquire();
        FindPlayer(conn.get(), roomId, Sha256Hex(token));
    }
    // Each stream holds a request thread; some are always kept for ops.
    if (++ctx.openStreams > ctx.config.threads - ctx.config.reservedThreads) {
        --ctx.openStreams;
        throw ApiError(503, "unavailable", "this copy has no stream left", 1);
    }
    auto stream = std::make_shared<Stream>(ctx, roomId, last);
    res.set_header("Cache-Control", "no-cache");
    res.set_header("X-Accel-Buffering", "no"); // nginx passes events on at once
    res.set_chunked_content_provider("text/event-stream",
                                     [stream](size_t, httplib::DataSink& sink) { return Pump(*stream, sink); });
}

} // namespace pellamo::server
