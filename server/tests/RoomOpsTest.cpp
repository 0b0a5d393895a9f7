// Rooms on real engines: leases, safe retries, refusals that change nothing, limits, CORS.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <chrono>
#include <thread>

#include "RoomClient.h"
#include "support/OnlineEngines.h"

namespace {

using nlohmann::json;
using pellamo::test::Answer;
using pellamo::test::Call;
using pellamo::test::OnlineEngines;
using pellamo::test::Player;

// Drives the room routes of real server copies and checks both the answers and what they leave
// behind. Each test starts its own engines, some with flags that shorten a lease or lower a limit,
// and creates a fresh room. LastEventId reads the end of the room's history through a snapshot, so
// equal values before and after show that a refused or repeated op added no event; it gives -1
// when the snapshot is not answered with 200.
long long LastEventId(const Player& p) {
    Answer s = p.Snapshot();
    return s.status == 200 ? s.body["room"]["lastEventId"].get<long long>() : -1;
}

// Gives an empty string when the answer carries no error or is not a JSON object, so a comparison
// fails with a readable message instead of throwing.
std::string ErrorCode(const Answer& a) {
    return a.body.is_object() && a.body.contains("error") ? a.body["error"]["code"].get<std::string>() : "";
}

TEST(RoomOps, ALeaseGoesToOnePlayerUntilItEndsAndOnlyTheHolderMoves) {
    PELLAMO_NEED_ONLINE_ENGINES();
    OnlineEngines engines({1, {"--lease-ms", "400"}});
    Player ann = Player::Create(engines.ServerUrl(0), 3, 3);
    ASSERT_FALSE(ann.roomId.empty());
    Player bo = Player::Join(engines.ServerUrl(0), ann.code);
    ASSERT_EQ(bo.id, 1);

    EXPECT_EQ(ann.Op({{"opId", "a1"}, {"kind", "grab"}, {"piece", 4}}).status, 200);
    const Answer taken = bo.Op({{"opId", "b1"}, {"kind", "grab"}, {"piece", 4}});
    EXPECT_EQ(taken.status, 409);
    EXPECT_EQ(ErrorCode(taken), "lease_held");
    // The two refusals differ: grabbing a piece someone holds is lease_held, while moving a piece
    // one does not hold is lease_lost.
    EXPECT_EQ(ErrorCode(bo.Op({{"opId", "b2"}, {"kind", "move"}, {"piece", 4}, {"x", 1.0}, {"y", 1.0}})), "lease_lost");
    EXPECT_EQ(ann.Op({{"opId", "a2"}, {"kind", "move"}, {"piece", 4}, {"x", 1.5}, {"y", 1.5}}).status, 200);

    // The lease ends unless renewed: then the other player may take the piece, and the first
    // player's drop is refused.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The 500 ms wait began after Ann's last move, so the 400 ms lease is over even if that move
    // renewed it.
    EXPECT_EQ(bo.Op({{"opId", "b3"}, {"kind", "grab"}, {"piece", 4}}).status, 200);
    EXPECT_EQ(ErrorCode(ann.Op({{"opId", "a3"}, {"kind", "drop"}, {"piece", 4}, {"x", 1.0}, {"y", 1.0}})),
              "lease_lost");

    const Answer snap = ann.Snapshot();
    // The holder is a player id, and Bo's was checked to be 1 above.
    EXPECT_EQ(snap.body["pieces"][4]["holder"], 1);
    EXPECT_FALSE(snap.body["pieces"][4]["onBoard"].get<bool>()); // moves never moved it: no drop yet
}

TEST(RoomOps, ARetriedOpAnswersItsFirstResultAndIsAppliedOnce) {
    PELLAMO_NEED_ONLINE_ENGINES();
    OnlineEngines engines({2, {}});
    Player ann = Player::Create(engines.ServerUrl(0), 3, 3);
    const json grab{{"opId", "same-op"}, {"kind", "grab"}, {"piece", 0}};
    const Answer first = ann.Op(grab);
    ASSERT_EQ(first.status, 200);
    const long long after = LastEventId(ann);
    // Same room, token and player, only another address: what a client does when it turns to the
    // other copy.
    Player sameOnOtherCopy = ann;
    sameOnOtherCopy.url = engines.ServerUrl(1);
    // The opId marks this as a repeat, so it must be sent unchanged; a new id would be a second
    // grab.
    const Answer again = sameOnOtherCopy.Op(grab);
    ASSERT_EQ(again.status, 200);
    EXPECT_TRUE(again.body["replayed"].get<bool>());
    EXPECT_EQ(again.body["event"], first.body["event"]);
    // The replayed answer alone could hide a second event, so the history's end is compared too.
    EXPECT_EQ(LastEventId(ann), after);
}

TEST(RoomOps, BadInputIsRefusedWith4xxAndChangesNothing) {
    PELLAMO_NEED_ONLINE_ENGINES();
    OnlineEngines engines({1, {}});
    const std::string url = engines.ServerUrl(0);
    Player ann = Player::Create(url, 3, 3);
    ASSERT_FALSE(ann.roomId.empty());
    const long long before = LastEventId(ann);
    const std::string ops = "/v1/rooms/" + ann.roomId + "/ops";
    struct Case {
        const char* what;
        std::string body;
        int status;
        const char* code;
    };
    // Each row gives a raw body, the status and a piece of the error text. A 3 × 3 room has pieces
    // 0 to 8, so 9 is the first one beyond the board. The 20,000 spaces are not JSON either, yet
    // 413 is expected, so size must be judged before the content.
    const Case cases[] = {
        {"not JSON", "{grab", 400, "bad_json"},
        {"not an object", "[1,2]", 400, "bad_request"},
        {"unknown kind", R"({"opId":"x","kind":"fly","piece":0})", 400, "bad_request"},
        {"no op id", R"({"kind":"grab","piece":0})", 400, "bad_request"},
        {"op id with a space", R"({"opId":"a b","kind":"grab","piece":0})", 400, "bad_request"},
        {"piece beyond the board", R"({"opId":"x","kind":"grab","piece":9})", 400, "bad_request"},
        {"piece as text", R"({"opId":"x","kind":"grab","piece":"0"})", 400, "bad_request"},
        {"position far off the board", R"({"opId":"x","kind":"move","piece":0,"x":1e9,"y":0})", 400, "bad_request"},
        {"body over the limit", std::string(20000, ' '), 413, "too_large"},
    };
    // Player::Op would serialise a json value and so could not send broken text; the raw client
    // can.
    httplib::Client client(url);
    for (const Case& c : cases) {
        auto r = client.Post(ops.c_str(), {{"Authorization", "Bearer " + ann.token}}, c.body, "application/json");
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, c.status) << c.what;
        EXPECT_NE(r->body.find(c.code), std::string::npos) << c.what << ": " << r->body;
    }
    // Strangers, wrong rooms and bad rooms.
    Player stranger = ann;
    stranger.token = std::string(32, 'a');
    EXPECT_EQ(stranger.Op({{"opId", "x"}, {"kind", "grab"}, {"piece", 0}}).status, 401);
    Player noRoom = ann;
    // The token is a real one here, and still the unknown room gives 404, not the 401 of a wrong
    // token.
    noRoom.roomId = std::string(32, '0');
    EXPECT_EQ(noRoom.Op({{"opId", "x"}, {"kind", "grab"}, {"piece", 0}}).status, 404);
    EXPECT_EQ(Call(url, "POST", "/v1/rooms", {{"picture", "../etc"}, {"columns", 3}, {"rows", 3}}).status, 400);
    EXPECT_EQ(Call(url, "POST", "/v1/rooms", {{"picture", "a"}, {"columns", 21}, {"rows", 3}}).status, 400);
    EXPECT_EQ(Call(url, "POST", "/v1/rooms/join", {{"code", "ZZZZZZ"}}).status, 404);
    // One comparison at the end covers every request since the first reading.
    EXPECT_EQ(LastEventId(ann), before);
}

TEST(RoomOps, ACodeExpiresAndARoomTakesTwentyPlayersInColourSlots) {
    PELLAMO_NEED_ONLINE_ENGINES();
    // Codes live 2 seconds, so the joins below must be done within that time, and a short sleep is
    // enough to outlive one.
    OnlineEngines engines({1, {"--code-ttl", "2"}});
    const std::string url = engines.ServerUrl(0);
    Player ann = Player::Create(url, 2, 2);
    std::vector<std::string> colours;
    // The creator takes the first of the twenty places, so 19 joins fill the room and get the ids
    // 1 to 19 in order.
    for (int i = 1; i < 20; ++i) {
        const Answer a = Call(url, "POST", "/v1/rooms/join", {{"code", ann.code}, {"name", "P" + std::to_string(i)}});
        ASSERT_EQ(a.status, 200) << i;
        EXPECT_EQ(a.body["player"]["id"], i);
        colours.push_back(a.body["player"]["colour"]);
    }
    // std::unique finds only neighbouring duplicates, hence the sort; getting end() back means
    // that the joiners' colours all differ.
    std::sort(colours.begin(), colours.end());
    EXPECT_EQ(std::unique(colours.begin(), colours.end()), colours.end());
    EXPECT_EQ(ErrorCode(Call(url, "POST", "/v1/rooms/join", {{"code", ann.code}})), "room_full");
    // Ann's room is full, so a new one is needed: a refusal there cannot be about the number of
    // players.
    Player other = Player::Create(url, 2, 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    // Lower case works too; an old code does not.
    std::string lower = other.code;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The answer speaks of an expired code, not an unknown one, so the lower-case spelling was
    // matched to the room.
    EXPECT_EQ(ErrorCode(Call(url, "POST", "/v1/rooms/join", {{"code", lower}})), "code_expired");
}

TEST(RoomOps, RateLimitsAreSharedByEveryCopy) {
    PELLAMO_NEED_ONLINE_ENGINES();
    OnlineEngines engines({2, {}});
    Player ann = Player::Create(engines.ServerUrl(0), 3, 3);
    // Snapshots: 10 a second per player, whichever copy answers. 14 alternating between the two
    // copies meet the limit only if the copies share it (each alone sees 7). A burst the window's
    // turn cuts in two, or one a loaded machine stretches past a second, is tried again later.
    bool shared = false;
    std::string retryAfter;
    // Pausing 1.1 seconds lets the previous window run out before the next burst. A burst inside
    // one window should give 10 answers and 4 refusals; one cut into 7 and 7 meets no limit and
    // leads to another attempt.
    for (int attempt = 0; attempt < 5 && !shared; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        int ok = 0, limited = 0;
        for (int i = 0; i < 14; ++i) {
            Player p = ann;
            p.url = engines.ServerUrl(static_cast<size_t>(i % 2));
            httplib::Client client(p.url);
            auto r = client.Get(("/v1/rooms/" + p.roomId).c_str(), {{"Authorization", "Bearer " + p.token}});
            // A missing reply ends the test here, because r is read below without a further check.
            ASSERT_TRUE(r);
            if (r->status == 200) ++ok;
            if (r->status == 429) {
                ++limited;
                retryAfter = r->get_header_value("Retry-After");
            }
        }
        shared = limited >= 1 && ok <= 13;
    }
    EXPECT_TRUE(shared) << "no burst met a limit the copies share";
    EXPECT_FALSE(retryAfter.empty());
}

TEST(RoomOps, InventedTokensStillMeetTheAddresssLimit) {
    PELLAMO_NEED_ONLINE_ENGINES();
    // Twelve guesses exceed a limit of 5 even when a window's turn cuts them in half, since 6
    // still fall on one side.
    OnlineEngines engines({1, {"--address-read-limit", "5"}});
    Player ann = Player::Create(engines.ServerUrl(0), 3, 3);
    std::map<int, int> statuses;
    for (int i = 0; i < 12; ++i) {
        Player guess = ann;
        // Room for 32 hex digits and the closing zero. Every guess is a different token, so a
        // limit counted per token would not be met.
        char token[33];
        std::snprintf(token, sizeof token, "%032x", i);
        guess.token = token;
        ++statuses[guess.Snapshot().status];
    }
    EXPECT_GE(statuses[429], 1);
    EXPECT_EQ(statuses[200], 0);
}

TEST(RoomOps, OnlyConfiguredOriginsAreServed) {
    PELLAMO_NEED_ONLINE_ENGINES();
    OnlineEngines engines({1, {"--cors-origin", "https://play.example.org"}});
    httplib::Client client(engines.ServerUrl(0));
    auto refused = client.Get("/v1/health", {{"Origin", "https://evil.example"}});
    ASSERT_TRUE(refused);
    // An unlisted origin is refused outright, even on the health route, and not merely left
    // without the CORS header.
    EXPECT_EQ(refused->status, 403);
    EXPECT_FALSE(refused->has_header("Access-Control-Allow-Origin"));
    auto allowed = client.Get("/v1/health", {{"Origin", "https://play.example.org"}});
    ASSERT_TRUE(allowed);
    EXPECT_EQ(allowed->status, 200);
    EXPECT_EQ(allowed->get_header_value("Access-Control-Allow-Origin"), "https://play.example.org");
    auto preflight = client.Options("/v1/rooms", {{"Origin", "https://play.example.org"}});
    ASSERT_TRUE(preflight);
    EXPECT_EQ(preflight->status, 204);
    // A browser sends a header such as Last-Event-ID across origins only if the preflight answer
    // lists it. The list may name others, hence the search.
    EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Headers").find("Last-Event-ID"), std::string::npos);
    // A native client sends no Origin header and must be served although origins are restricted.
    auto native = client.Get("/v1/health");
    ASSERT_TRUE(native);
    EXPECT_EQ(native->status, 200);
}

} // namespace
