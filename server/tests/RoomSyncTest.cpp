// Several copies, one room: ops reach every reader in one order, simultaneous grabs find one
// winner, and a reader whose copy dies resumes on another with nothing lost or doubled.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "RoomClient.h"
#include "support/OnlineEngines.h"

namespace {

using nlohmann::json;
using pellamo::test::Answer;
using pellamo::test::EventReader;
using pellamo::test::OnlineEngines;
using pellamo::test::Player;
using Events = std::vector<EventReader::Event>;

// Runs one room through several server copies and checks that every reader ends up with the same
// unbroken history. Ops go in through one copy while EventReaders listen on another, and some
// tests kill a copy or stop Redis in between. HasEvent builds the condition that the readers wait
// on; it looks only at the newest event, which is enough because ids rise in order of arrival.
// Waiting must come before Events() is copied, or the copy may be short.
auto HasEvent(long long id) {
    return [id](const Events& e) { return !e.empty() && e.back().id >= id; };
}

TEST(RoomSync, TwoPlayersOnTwoCopiesSolveARoomAndSeeOneHistory) {
    PELLAMO_NEED_ONLINE_ENGINES();
    OnlineEngines engines;
    Player ann = Player::Create(engines.ServerUrl(0), 2, 2);
    ASSERT_FALSE(ann.roomId.empty());
    Player bo = Player::Join(engines.ServerUrl(1), ann.code);
    // No last event id is given, so both readers start from 0 and also receive the joins made
    // before they connected.
    EventReader annSees(engines.ServerUrl(0), ann);
    EventReader boSees(engines.ServerUrl(1), bo);

    // Each places two pieces: grab, move, drop near home. Everything is on the edge of a 2 × 2.
    long long last = 0;
    // Ann takes pieces 0 and 2, the left column, and Bo takes 1 and 3, the right one.
    for (int p = 0; p < 4; ++p) {
        const Player& who = p % 2 == 0 ? ann : bo;
        // The piece number and a letter keep every opId different (op0g, op0m, op0d); a repeated
        // id would be answered as a retry.
        const std::string id = "op" + std::to_string(p);
        ASSERT_EQ(who.Op({{"opId", id + "g"}, {"kind", "grab"}, {"piece", p}}).status, 200);
        ASSERT_EQ(who.Op({{"opId", id + "m"}, {"kind", "move"}, {"piece", p}, {"x", 1.5}, {"y", 1.5}}).status, 200);
        // Integer division gives the row: piece 3 belongs at (1, 1) and is dropped at (1.2, 0.9),
        // near enough to count as placed.
        const Answer drop =
            who.Op({{"opId", id + "d"}, {"kind", "drop"}, {"piece", p}, {"x", p % 2 + 0.2}, {"y", p / 2 - 0.1}});
        ASSERT_EQ(drop.status, 200);
        EXPECT_TRUE(drop.body["event"]["placed"].get<bool>()) << p;
        last = drop.body["event"]["id"];
    }
    // Two joins and 4 × 3 ops make the last drop event 14, so the finish is event 15.
    last += 1; // the finish
    ASSERT_TRUE(annSees.WaitFor(HasEvent(last)));
    ASSERT_TRUE(boSees.WaitFor(HasEvent(last)));
    const Events a = annSees.Events();
    const Events b = boSees.Events();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // Ids run from 1 without a gap, so a lost or doubled event shows up at its own index.
        EXPECT_EQ(a[i].id, static_cast<long long>(i + 1));
        EXPECT_EQ(a[i].data, b[i].data);
    }
    EXPECT_EQ(a.back().kind, "finish");
    EXPECT_GE(a.back().data["timeMs"].get<long long>(), 0);

    // A player who drops out and comes back reads the room as it is.
    const Answer snap = Player{bo}.Snapshot();
    ASSERT_EQ(snap.status, 200);
    EXPECT_EQ(snap.body["room"]["lastEventId"], last);
    EXPECT_FALSE(snap.body["room"]["finishedAtMs"].is_null());
    for (const json& piece : snap.body["pieces"]) EXPECT_TRUE(piece["placed"].get<bool>());
    // A new opId, so this is no replay: a finished room refuses further grabs.
    EXPECT_EQ(bo.Op({{"opId", "late"}, {"kind", "grab"}, {"piece", 0}}).status, 409);
}

TEST(RoomSync, SixteenSimultaneousGrabsAcrossTwoCopiesHaveOneWinner) {
    PELLAMO_NEED_ONLINE_ENGINES();
    OnlineEngines engines;
    Player host = Player::Create(engines.ServerUrl(0), 4, 4);
    std::vector<Player> players{host};
    for (int i = 1; i < 16; ++i)
        players.push_back(Player::Join(engines.ServerUrl(static_cast<size_t>(i % 2)), host.code));
    for (size_t i = 0; i < players.size(); ++i) players[i].url = engines.ServerUrl(i % 2);

    // Sized before the threads start, so each writes only its own element and needs no lock.
    std::vector<int> status(players.size());
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (size_t i = 0; i < players.size(); ++i) {
        // The index is taken by value because the loop goes on changing it; the rest is shared by
        // reference and outlives the threads, which are joined below.
        threads.emplace_back([&, i] {
            ++ready;
            while (ready < static_cast<int>(players.size())) std::this_thread::yield();
            // All sixteen use the same opId and still only one may succeed, so op ids have to
            // count per player; otherwise the losers would be given the winner's result.
            status[i] = players[i].Op({{"opId", "grab"}, {"kind", "grab"}, {"piece", 5}}).status;
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(std::count(status.begin(), status.end(), 200), 1);
    EXPECT_EQ(std::count(status.begin(), status.end(), 409), 15);
    const Answer snap = host.Snapshot();
    const int holder = snap.body["pieces"][5]["holder"];
    // Ids follow the order of joining, so the holder's id is also its index in status: the stored
    // holder must be the player who was told 200.
    EXPECT_EQ(status[static_cast<size_t>(holder)], 200);
}

TEST(RoomSync, AReaderWhoseCopyDiesResumesOnTheOtherWithNoLossOrDouble) {
    PELLAMO_NEED_ONLINE_ENGINES();
    OnlineEngines engines;
    Player ann = Player::Create(engines.ServerUrl(1), 6, 6);
    Player bo = Player::Join(engines.ServerUrl(1), ann.code);
    // Held by pointer because a reader owns a thread and a mutex and cannot be assigned; the
    // second one replaces it below.
    auto reader = std::make_unique<EventReader>(engines.ServerUrl(0), bo);

    // Ann keeps moving a piece through copy 1 while copy 0, Bo's, is killed.
    ASSERT_EQ(ann.Op({{"opId", "g"}, {"kind", "grab"}, {"piece", 7}}).status, 200);
    std::atomic<bool> done{false};
    std::atomic<int> sent{0};
    // Ann talks to copy 1 only, so killing copy 0 does not disturb her. Each accepted move counts,
    // and each has its own opId.
    std::thread mover([&] {
        for (int i = 0; i < 300 && !done; ++i) {
            if (ann.Op({{"opId", "m" + std::to_string(i)}, {"kind", "move"}, {"piece", 7}, {"x", 1.0}, {"y", 2.0}})
                    .status == 200)
                ++sent;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    // Waiting for more than 30 events places the kill in the middle of a running stream.
    ASSERT_TRUE(reader->WaitFor([](const Events& e) { return e.size() > 30; }));
    engines.KillServer(0);
    // Once the stream has ended no event can be added, so the list copied next is final and its
    // last id is the right place to resume.
    ASSERT_TRUE(reader->WaitEnded(std::chrono::seconds(5)));
    Events seen = reader->Events();
    reader->Stop();
    // The new reader asks for what follows the last event kept: if that was 34, the next has to be
    // 35.
    reader = std::make_unique<EventReader>(engines.ServerUrl(1), bo, seen.back().id);
    // Joined before sent is read, since the total is settled only when the last move has been
    // answered.
    mover.join();
    // With 300 accepted moves the last id is 303.
    const long long last = 3 + sent; // two joins, the grab, then every move
    ASSERT_TRUE(reader->WaitFor(HasEvent(last)));
    // Appended without removing duplicates, so that the checks below would catch one.
    for (const EventReader::Event& e : reader->Events()) seen.push_back(e);
    ASSERT_EQ(seen.size(), static_cast<size_t>(last));
    for (size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i].id, static_cast<long long>(i + 1));
}

TEST(RoomSync, AnOpWhoseAnswerWasLostIsRetriedOnAnotherCopyAndCountsOnce) {
    PELLAMO_NEED_ONLINE_ENGINES();
    OnlineEngines engines;
    Player ann = Player::Create(engines.ServerUrl(0), 3, 3);
    ASSERT_EQ(ann.Op({{"opId", "g"}, {"kind", "grab"}, {"piece", 1}}).status, 200);
    const json drop{{"opId", "d"}, {"kind", "drop"}, {"piece", 1}, {"x", 1.0}, {"y", 0.1}};
    ASSERT_EQ(ann.Op(drop).status, 200); // its answer "lost": the client cannot know
    engines.KillServer(0);
    // Status 0 means that no reply came at all, which confirms that copy 0 is gone.
    EXPECT_EQ(ann.Op(drop).status, 0);
    // Room, token and opId stay as they were, so copy 1 has to recognise the drop from what the
    // copies share.
    ann.url = engines.ServerUrl(1);
    const Answer retried = ann.Op(drop);
    ASSERT_EQ(retried.status, 200);
    EXPECT_TRUE(retried.body["replayed"].get<bool>());
    EXPECT_EQ(ann.Snapshot().body["room"]["lastEventId"], 3); // join, grab, drop
}

TEST(RoomSync, WithoutRedisOpsStillReachReadersOnOtherCopies) {
    PELLAMO_NEED_ONLINE_ENGINES();
    OnlineEngines engines;
    Player ann = Player::Create(engines.ServerUrl(0), 3, 3);
    Player bo = Player::Join(engines.ServerUrl(1), ann.code);
    EventReader boSees(engines.ServerUrl(1), bo);
    // Events 1 and 2 are the joins; having them shows that the stream is running before Redis is
    // stopped.
    ASSERT_TRUE(boSees.WaitFor(HasEvent(2)));
    // The bell is gone: the reader's copy finds the event on its next look at PostgreSQL.
    engines.StopRedis();
    const Answer grab = ann.Op({{"opId", "g"}, {"kind", "grab"}, {"piece", 4}});
    ASSERT_EQ(grab.status, 200);
    EXPECT_TRUE(boSees.WaitFor(HasEvent(3), std::chrono::seconds(5)));
    // And when Redis is back the bell rings again.
    engines.StartRedis();
    std::this_thread::sleep_for(std::chrono::milliseconds(600)); // the subscriber reconnects
    ASSERT_EQ(ann.Op({{"opId", "m"}, {"kind", "move"}, {"piece", 4}, {"x", 1.0}, {"y", 1.0}}).status, 200);
    EXPECT_TRUE(boSees.WaitFor(HasEvent(4), std::chrono::seconds(5)));
    const Events seen = boSees.Events();
    // Two joins, the grab and the move: nothing was delivered twice, neither during the outage nor
    // after it.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[3].kind, "move");
}

TEST(RoomSync, StreamsLeaveThreadsForOpsAndACopyWithNoneLeftSaysSo) {
    PELLAMO_NEED_ONLINE_ENGINES();
    OnlineEngines engines({1, {"--threads", "8"}}); // 4 for streams, 4 kept for ops
    Player ann = Player::Create(engines.ServerUrl(0), 3, 3);
    std::vector<std::unique_ptr<EventReader>> readers;
    for (int i = 0; i < 4; ++i) {
        readers.push_back(std::make_unique<EventReader>(engines.ServerUrl(0), ann));
        // Event 1 is Ann's own entry. Waiting for it proves that this stream holds its thread
        // before the next one opens.
        ASSERT_TRUE(readers.back()->WaitFor(HasEvent(1)));
    }
    // A fifth stream is one too many. It is opened with a plain client because EventReader does
    // not keep the status.
    httplib::Client client(engines.ServerUrl(0));
    auto refused =
        client.Get(("/v1/rooms/" + ann.roomId + "/events").c_str(), {{"Authorization", "Bearer " + ann.token}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503);
    EXPECT_FALSE(refused->get_header_value("Retry-After").empty());
    // Ops still go through, and every stream gets them.
    ASSERT_EQ(ann.Op({{"opId", "g"}, {"kind", "grab"}, {"piece", 4}}).status, 200);
    for (auto& r : readers) EXPECT_TRUE(r->WaitFor(HasEvent(2)));
}

TEST(RoomSync, ABrowsersStreamNamesItsTokenAndLastIdInTheQueryAndCrossesOrigins) {
    PELLAMO_NEED_ONLINE_ENGINES();
    OnlineEngines engines({1, {"--cors-origin", "https://play.example.org"}});
    Player ann = Player::Create(engines.ServerUrl(0), 3, 3);
    Player bo = Player::Join(engines.ServerUrl(0), ann.code);
    ASSERT_EQ(ann.Op({{"opId", "g"}, {"kind", "grab"}, {"piece", 2}}).status, 200); // event 3
    // An EventSource can set neither headers nor a token header: both come in the query.
    httplib::Client client(engines.ServerUrl(0));
    std::string received;
    std::string allowOrigin;
    // Resuming after event 2 skips both joins, so the grab must come first.
    const std::string path = "/v1/rooms/" + bo.roomId + "/events?token=" + bo.token + "&lastEventId=2";
    // The first callback sees the headers before any body and gives up unless the status is 200.
    // The second stops after the first blank line, that is one whole event; without that the Get
    // would keep waiting on an open stream.
    client.Get(
        path.c_str(), {{"Origin", "https://play.example.org"}},
        [&](const httplib::Response& res) {
            allowOrigin = res.get_header_value("Access-Control-Allow-Origin");
            return res.status == 200;
        },
        [&](const char* data, size_t n) {
            received.append(data, n);
            return received.find("\n\n") == std::string::npos;
        });
    EXPECT_EQ(allowOrigin, "https://play.example.org");
    EXPECT_EQ(received.rfind("id: 3\nevent: grab\ndata: ", 0), 0u) << received;
}

} // namespace
