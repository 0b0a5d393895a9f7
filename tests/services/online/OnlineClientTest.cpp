// The online client against loopback servers: addresses, requests, fail-over to the next server
// copy, and event streams that resume after their last event.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "services/online/OnlineClient.h"
#include "services/online/OnlineSettings.h"
#include "services/online/OnlineTransport.h"
#include "services/online/SseParser.h"
#include "support/LoopbackServer.h"
#include "support/TestWorld.h"

using namespace pellamo;

namespace {
class OnlineClientTest : public WorldTest {
protected:
    // The client's kept-alive connections end first, so a server's stop does not wait them out.
    void TearDown() override {
        OnlineTransport::Shutdown();
        WorldTest::TearDown();
    }
    bool RunUntil(const std::function<bool()>& done, double seconds = 5.0) {
        return PollUntil(
            [&] {
                world.RunFrames(1);
                return done();
            },
            seconds);
    }
};

// Serves events numbered from after Last-Event-ID up to `upTo`, then ends the response.
void ServeEvents(LoopbackServer& server, int upTo, std::atomic<int>& streams, std::string& lastIdSeen,
                 std::mutex& mutex) {
    server.server().Get("/v1/events", [&, upTo](const httplib::Request& req, httplib::Response& res) {
        ++streams;
        int from = 0;
        {
            std::lock_guard lock(mutex);
            lastIdSeen = req.get_header_value("Last-Event-ID");
            if (!lastIdSeen.empty()) from = std::stoi(lastIdSeen);
        }
        res.set_chunked_content_provider("text/event-stream", [from, upTo](size_t, httplib::DataSink& sink) {
            std::string text = ": hello\n\n";
            for (int i = from + 1; i <= upTo; ++i)
                text += "id: " + std::to_string(i) + "\nevent: op\ndata: {\"n\":" + std::to_string(i) + "}\n\n";
            sink.write(text.data(), text.size());
            sink.done();
            return true;
        });
    });
}
} // namespace

TEST(OnlineSettingsTest, AddressesAreCheckedAndPlainHttpStaysOnThisMachine) {
    struct Case {
        const char* text;
        std::vector<std::string> bases; ///< empty: refused (or offline for "")
        bool refused;
    };
    const Case cases[] = {
        {"", {}, false},
        {"https://play.example.org/", {"https://play.example.org:443"}, false},
        {"https://play.example.org/api//", {"https://play.example.org:443/api"}, false},
        {"http://127.0.0.1:8080", {"http://127.0.0.1:8080"}, false},
        {"http://localhost:9", {"http://localhost:9"}, false},
        {"http://127.0.0.1:1, http://127.0.0.1:2", {"http://127.0.0.1:1", "http://127.0.0.1:2"}, false},
        {"http://play.example.org", {}, true},
        {"http://10.0.0.2:8080", {}, true},
        {"http://127.0.0.1:1,http://evil.example", {}, true},
        {"ftp://127.0.0.1", {}, true},
        {"https://user:secret@play.example.org", {}, true},
        {"https://play.example.org/?room=1", {}, true},
        {"not an address", {}, true},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto bases = OnlineSettings::Validate(c.text, why);
        EXPECT_EQ(bases, c.bases) << c.text;
        EXPECT_EQ(!why.empty(), c.refused) << c.text << ": " << why;
        EXPECT_EQ(why.find("secret"), std::string::npos) << "a refusal never repeats a password";
    }
}

TEST(SseParserTest, AnySplitOfTheBytesGivesTheSameEvents) {
    const std::string stream = ": keep-alive\r\n\r\nid: 7\nevent: op\ndata: {\"a\":1}\ndata: two\n\n"
                               "data: no type\r\n\r\nid: 9\n\nretry: 100\nevent: \ndata:x\n\n";
    SseParser whole;
    const auto all = whole.Feed(stream);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].id, "7");
    EXPECT_EQ(all[0].type, "op");
    EXPECT_EQ(all[0].data, "{\"a\":1}\ntwo");
    EXPECT_EQ(all[1].type, "message");
    EXPECT_EQ(all[1].id, "7") << "an event without an id keeps the last one";
    EXPECT_EQ(all[2].id, "9") << "an id on its own moves the resume point";
    EXPECT_EQ(all[2].data, "x");
    SseParser bytewise;
    std::vector<OnlineEvent> pieces;
    for (char c : stream)
        for (auto& e : bytewise.Feed(std::string_view(&c, 1))) pieces.push_back(e);
    ASSERT_EQ(pieces.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(pieces[i].data, all[i].data);

    SseParser flooded;
    flooded.Feed("data: " + std::string(SseParser::kMaxLineBytes + 1, 'x'));
    EXPECT_TRUE(flooded.broken());
}

TEST_F(OnlineClientTest, WithoutAnAddressNothingIsSentAndStateSaysOffline) {
    OnlineSettings::SetAddresses({});
    bool answered = false;
    OnlineClient::Post("/v1/rooms", {{"a", 1}}, [&](const OnlineReply& r) {
        answered = true;
        EXPECT_FALSE(r.reached());
    });
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    const auto state = OnlineClient::Describe();
    EXPECT_TRUE(state["address"].is_null());
    EXPECT_FALSE(state["connected"].get<bool>());
    EXPECT_TRUE(state["room"].is_null());
    EXPECT_TRUE(state["lastSync"].is_null());
}

TEST_F(OnlineClientTest, ARefusalKeepsItsStatusAndBodyAndAGoneCopyHandsOverToTheNext) {
    LoopbackServer gone, live;
    std::atomic<int> posts{0};
    live.server().Post("/v1/grab", [&](const httplib::Request& req, httplib::Response& res) {
        ++posts;
        const auto body = nlohmann::json::parse(req.body);
        res.status = body["piece"] == 3 ? 409 : 200;
        res.set_content(R"({"holder":"someone"})", "application/json");
    });
    live.Start();
    gone.Start();
    const std::string goneUrl = gone.Url();
    gone.Stop(); // a copy that was there and is not any more
    OnlineSettings::SetAddresses({goneUrl, live.Url()});

    std::vector<OnlineReply> replies;
    OnlineClient::Post("/v1/grab", {{"piece", 1}}, [&](const OnlineReply& r) { replies.push_back(r); });
    OnlineClient::Post("/v1/grab", {{"piece", 3}}, [&](const OnlineReply& r) { replies.push_back(r); });
    EXPECT_EQ(OnlineClient::PendingRequests(), 2);
    ASSERT_TRUE(RunUntil([&] { return replies.size() == 2; }));
    EXPECT_EQ(replies[0].status, 200);
    EXPECT_EQ(replies[1].status, 409);
    EXPECT_EQ(replies[1].body, R"({"holder":"someone"})");
    EXPECT_EQ(posts.load(), 2) << "each request reached the live copy once";
    EXPECT_EQ(OnlineClient::CurrentAddress(), live.Url());
    EXPECT_TRUE(OnlineClient::Connected());
    EXPECT_EQ(OnlineClient::PendingRequests(), 0);
    OnlineTransport::Shutdown(); // before the servers go: their stop would wait out the kept-alive connection
}

TEST_F(OnlineClientTest, AStreamResumesOnTheNextCopyAfterItsLastEventWithNothingLostOrTwice) {
    LoopbackServer first, second;
    std::atomic<int> firstStreams{0}, secondStreams{0};
    std::string firstLastId, secondLastId;
    std::mutex mutex;
    ServeEvents(first, 3, firstStreams, firstLastId, mutex);
    ServeEvents(second, 6, secondStreams, secondLastId, mutex);
    first.Start();
    second.Start();
    OnlineSettings::SetAddresses({first.Url(), second.Url()});

    std::vector<std::string> seen;
    const int handle = OnlineClient::Listen("/v1/events", "", [&](const OnlineEvent& e) {
        EXPECT_EQ(e.type, "op");
        seen.push_back(e.id);
        if (seen.size() == 3) first.Stop(); // the first copy goes away after its third event
    });
    ASSERT_TRUE(RunUntil([&] { return seen.size() >= 6; })) << seen.size();
    world.RunFor(0.2);
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(secondLastId, "3") << "the next copy was asked for the events after the last one seen";
    }
    EXPECT_EQ(OnlineClient::LastEventId(handle), "6");
    OnlineClient::Unlisten(handle);
    OnlineTransport::Shutdown();
}
