/*
 * Starts and finishes daily runs and answers the leaderboard of a date. A start creates a
 * one-player room in Postgres and ties it to a date and an account. A finish reads that room's
 * start and finish stamps, puts the difference on the date's sorted set in Redis and answers with
 * the board. Each route counts its rate limit first, then checks its input, then authenticates,
 * and only then calls the function that does the work.
 */
#include "daily/DailyRoutes.h"

#include <chrono>

#include "core/Http.h"
#include "core/Ids.h"
#include "core/Log.h"
#include "core/Pg.h"
#include "core/Redis.h"
#include "core/ServerContext.h"
#include "daily/DailyRules.h"
#include "rooms/RoomData.h"
#include "sync/Accounts.h"

namespace pellamo::server {
namespace {

using nlohmann::json;

// Lets through dots and slashes for names in folders; the start route itself refuses ".." and a
// leading slash.
bool IsPictureChar(char c) {
    return IsIdChar(c) || c == '.' || c == '/';
}

// This machine's clock, used for the window of playable dates. Room times come from the database
// clock instead.
long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Checks the characters, then the calendar, then the clock. "2023-02-30" passes the first check
// and is refused by the second.
std::string DateField(const json& body) {
    const std::string date =
        StringField(body, "date", 10, 10, [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
    if (!DailyRules::DayNumber(date)) throw BadRequest("date is not a calendar day");
    if (!DailyRules::IsPlayableNow(date, NowMs())) throw ApiError(400, "bad_date", "that day is nowhere on Earth now");
    return date;
}

// Names the sorted set of account ids scored by time. The same key with ":names" holds the hash
// from account id to player name.
std::string BoardKey(const std::string& date) {
    return "daily:" + date;
}

// The picture of a date: the first one asked for it stays the picture of that date for everyone.
std::string PictureOf(PGconn* conn, const std::string& date, const std::string& proposed) {
    PgExec(conn, "INSERT INTO daily_puzzles (date, picture) VALUES ($1, $2) ON CONFLICT DO NOTHING", {date, proposed});
    // When the date already has a row the insert changes nothing, so the picture must be read
    // back: whoever proposes "b" after "a" was stored gets "a".
    return PgExec(conn, "SELECT picture FROM daily_puzzles WHERE date = $1", {date}).Text(0, 0);
}

// Writes the room, its pieces, its player, the join event and the run in one transaction, so a
// failure halfway leaves no room without its run. The room row goes in first because the other
// tables reference it.
json StartDaily(ServerContext& ctx, const std::string& account, const std::string& date, const std::string& proposed,
                const std::string& name) {
    auto db = ctx.db.Acquire();
    PGconn* conn = db.get();
    PgTransaction tx(conn);
    const std::string picture = PictureOf(conn, date, proposed);
    LockedRoom room;
    room.id = RandomHex(16);
    room.columns = room.rows = DailyRules::kSide;
    room.player = 0;
    // Taken from the database, as in LockRoomStatement, so room times do not depend on which copy
    // of the server answers.
    room.nowMs = PgExec(conn, "SELECT (extract(epoch from clock_timestamp()) * 1000)::bigint").Int(0, 0);
    const int seed = DailyRules::SeedFor(date);
    // No room code: nobody joins a daily.
    PgExec(
        conn,
        "INSERT INTO rooms (id, code, code_expires_ms, picture, columns, rows, seed, require_connection, created_ms) "
        "VALUES ($1, NULL, 0, $2, $3, $3, $4, false, $5)",
        {room.id, picture, std::to_string(DailyRules::kSide), std::to_string(seed), std::to_string(room.nowMs)});
    // generate_series includes its end, hence the -1: with 8 a side the ids run from 0 to 63. Each
    // piece starts as a group of its own, with g equal to p.
    PgExec(conn, "INSERT INTO room_pieces (room_id, p, g) SELECT $1, i, i FROM generate_series(0, $2) i",
           {room.id, std::to_string(DailyRules::kSide * DailyRules::kSide - 1)});
    // Only the hash is stored. The plain token leaves once, in the answer below, and cannot be
    // read back later.
    const std::string token = RandomHex(16);
    PgExec(conn, "INSERT INTO room_players (room_id, slot, token_hash, name, joined_ms) VALUES ($1, 0, $2, $3, $4)",
           {room.id, Sha256Hex(token), name, std::to_string(room.nowMs)});
    std::vector<PgStatement> pending;
    // AppendEvent only queues its statements; the loop after it runs them inside this transaction.
    AppendEvent(room, "join", "", {{"name", name}, {"colour", PlayerColour(0)}}, pending);
    for (const PgStatement& st : pending) PgExec(conn, st.sql, st.params);
    // FinishDaily finds the run by this row, which is what makes the room a daily and names its
    // owner.
    PgExec(conn, "INSERT INTO daily_runs (room_id, date, account_id, name) VALUES ($1, $2, $3, $4)",
           {room.id, date, account, name});
    tx.Commit();
    return {{"date", date},
            {"picture", picture},
            {"columns", DailyRules::kSide},
            {"rows", DailyRules::kSide},
            {"seed", seed},
            {"roomId", room.id},
            {"code", ""},
            {"codeExpiresAtMs", 0},
            {"token", token},
            {"player", {{"id", 0}, {"name", name}, {"colour", PlayerColour(0)}}}};
}

// The best 100 in order, and the asker's own place when it has one.
json Board(ServerContext& ctx, const std::string& date, const std::string& account) {
    json top = json::array();
    // Scores are times, so ascending order puts the fastest first. The end index is inclusive: 0
    // to 99 gives 100 entries.
    const auto range =
        ctx.redis.Command({"ZRANGE", BoardKey(date), "0", std::to_string(DailyRules::kTop - 1), "WITHSCORES"});
    std::vector<std::string> ids;
    // The reply alternates member and score. Elements 0 and 1 make rank 1, elements 2 and 3 make
    // rank 2 (i = 2, 2 / 2 + 1). Equal times still get different ranks.
    for (size_t i = 0; range->type == REDIS_REPLY_ARRAY && i + 1 < range->elements; i += 2) {
        // Account ids stay on the server: they serve to look up names and to set "you", and are
        // not put into the answer.
        ids.push_back(range->element[i]->str);
        top.push_back({{"rank", static_cast<long long>(i / 2 + 1)},
                       {"timeMs", std::stoll(range->element[i + 1]->str)},
                       {"you", ids.back() == account}});
    }
    // HMGET with no fields is an error, so an empty board skips it. Replies come in the order
    // asked, which lets index i match top[i]; a missing name becomes an empty string.
    if (!ids.empty()) {
        std::vector<std::string> args{"HMGET", BoardKey(date) + ":names"};
        args.insert(args.end(), ids.begin(), ids.end());
        const auto names = ctx.redis.Command(args);
        for (size_t i = 0; names->type == REDIS_REPLY_ARRAY && i < names->elements && i < top.size(); ++i)
            top[i]["name"] = names->element[i]->type == REDIS_REPLY_STRING ? names->element[i]->str : "";
    }
    // Stays null for a caller without an account or without a time on this board. A place below
    // the top 100 is still answered.
    json you = nullptr;
    if (!account.empty()) {
        const auto rank = ctx.redis.Command({"ZRANK", BoardKey(date), account});
        const auto score = ctx.redis.Command({"ZSCORE", BoardKey(date), account});
        // Redis ranks count from 0, hence the +1. Both replies are nil for an account that is not
        // on the board, so the types are checked before use.
        if (rank->type == REDIS_REPLY_INTEGER && score->type == REDIS_REPLY_STRING)
            you = {{"rank", rank->integer + 1}, {"timeMs", std::stoll(score->str)}};
    }
    return {{"date", date}, {"columns", DailyRules::kSide}, {"top", top}, {"you", you}};
}

// The run's time as the server saw it: from its first grab to its last piece home.
json FinishDaily(ServerContext& ctx, const std::string& account, const std::string& roomId) {
    auto db = ctx.db.Acquire();
    const PgResult r = PgExec(db.get(),
                              "SELECT d.date, d.name, r.started_ms, r.finished_ms FROM daily_runs d JOIN rooms r ON "
                              "r.id = d.room_id WHERE d.room_id = $1 AND d.account_id = $2",
                              {roomId, account});
    // An unknown room, a room that is no daily and another account's run all get this same answer.
    if (r.Rows() != 1) throw ApiError(404, "not_found", "no such daily run of yours");
    if (r.IsNull(0, 2) || r.IsNull(0, 3)) throw ApiError(409, "not_finished", "the daily is not finished");
    const std::string date = r.Text(0, 0);
    // Both stamps come from the room's row: started at 5000 and finished at 95250 gives 90250 ms.
    const long long timeMs = r.Int(0, 3) - r.Int(0, 2);
    // Only a better time replaces the one on the board (LT), so a replay never worsens it.
    ctx.redis.Command({"ZADD", BoardKey(date), "LT", std::to_string(timeMs), account});
    // Written even when the time did not improve, so the board shows the name of the latest
    // finished run beside the best time.
    ctx.redis.Command({"HSET", BoardKey(date) + ":names", account, r.Text(0, 1)});
    // Expiry is in seconds: 40 days is 3456000. Each finish renews it for both keys, so the names
    // last as long as the times.
    ctx.redis.Command({"EXPIRE", BoardKey(date), std::to_string(40 * 86400)});
    ctx.redis.Command({"EXPIRE", BoardKey(date) + ":names", std::to_string(40 * 86400)});
    // Read after the write, so the board includes this run. The outer timeMs is this run's time,
    // while the one under "you" is the account's best.
    json answer = Board(ctx, date, account);
    answer["timeMs"] = timeMs;
    return answer;
}

// Chooses whom a rate limit counts: the part of the bearer token before its first dot when that is
// 32 hex digits, else a hash of the client's address. The prefixes keep the two kinds of key
// apart.
std::string DeviceKey(const httplib::Request& req, const ServerContext& ctx) {
    const std::string token = BearerToken(req);
    const auto dot = token.find('.');
    return dot != std::string::npos && IsHex(token.substr(0, dot), 32) ? "d:" + token.substr(0, dot)
                                                                       : "a:" + Sha256Hex(ClientAddress(req, ctx));
}

} // namespace

// Needs the rooms and accounts tables to exist. Deleting a room or an account also deletes its
// runs here.
std::vector<Migration> DailyMigrations() {
    return {{"daily-001", R"sql(
CREATE TABLE daily_puzzles (
  date text PRIMARY KEY,
  picture text NOT NULL
);
CREATE TABLE daily_runs (
  room_id text PRIMARY KEY REFERENCES rooms(id) ON DELETE CASCADE,
  date text NOT NULL,
  account_id text NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  name text NOT NULL
);
)sql"}};
}

// The handlers keep a reference to ctx, so it must outlive the HTTP server.
void RegisterDailyRoutes(httplib::Server& http, ServerContext& ctx) {
    http.Post("/v1/daily/start", Route("daily.start", [&ctx](const httplib::Request& req, httplib::Response& res) {
                  Limit(ctx, "daily-start", DeviceKey(req, ctx), 10, 60000);
                  const json body = ParseBody(req, 4096);
                  const std::string date = DateField(body);
                  const std::string picture = StringField(body, "picture", 1, 96, IsPictureChar);
                  // "cats/01.jpg" passes; "../x" and "/x" do not. The minimum length of 1 is what
                  // makes front() valid here.
                  if (picture.find("..") != std::string::npos || picture.front() == '/')
                      throw BadRequest("picture is not a name");
                  const std::string name = StringField(body, "name", 0, 24, IsNameChar, std::string());
                  std::string account;
                  {
                      // The inner block gives the connection back before StartDaily takes its own.
                      // Holding both could leave requests waiting on each other when the pool is
                      // used up.
                      auto db = ctx.db.Acquire();
                      account = Accounts::Authenticate(db.get(), req);
                  }
                  ReplyJson(res, 201, StartDaily(ctx, account, date, picture, name));
              }));
    http.Post("/v1/daily/finish", Route("daily.finish", [&ctx](const httplib::Request& req, httplib::Response& res) {
                  Limit(ctx, "daily", DeviceKey(req, ctx), 20, 1000);
                  const json body = ParseBody(req, 1024);
                  const std::string roomId = StringField(body, "roomId", 32, 32, IsIdChar);
                  std::string account;
                  {
                      auto db = ctx.db.Acquire();
                      account = Accounts::Authenticate(db.get(), req);
                  }
                  ReplyJson(res, 200, FinishDaily(ctx, account, roomId));
              }));
    http.Get(R"(/v1/daily/(\d{4}-\d{2}-\d{2})/board)",
             Route("daily.board", [&ctx](const httplib::Request& req, httplib::Response& res) {
                 Limit(ctx, "daily", DeviceKey(req, ctx), 20, 1000);
                 const std::string date = req.matches[1];
                 // The route's pattern checks only the digits, so "2023-13-01" gets this far.
                 // There is no check against today: boards of past dates can be read.
                 if (!DailyRules::DayNumber(date)) throw BadRequest("date is not a calendar day");
                 std::string account;
                 // The token is optional here. Without one the board is answered with "you" as
                 // null.
                 if (!BearerToken(req).empty()) {
                     auto db = ctx.db.Acquire();
                     account = Accounts::Authenticate(db.get(), req);
                 }
                 ReplyJson(res, 200, Board(ctx, date, account));
             }));
}

} // namespace pellamo::server
