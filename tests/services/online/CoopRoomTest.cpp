// The room's ops against a loopback server: in order, one at a time, and one turned away by the
// rate limit sent again with the same op id.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "services/online/CoopRoom.h"
#include "services/online/OnlineSettings.h"
#include "services/online/OnlineTransport.h"
#include "support/LoopbackServer.h"
#include "support/TestWorld.h"

using namespace pellamo;

namespace {
class CoopRoomTest : public WorldTest {
protected:
    void SetUp() override {
        auto& http = server.server();
        http.Post("/v1/rooms", [](const httplib::Request&, httplib::Response& res) {
            res.status = 201;
            res.set_content(R"({"roomId":"r1","code":"K7QX2M","token":"t1","player":{"id":0}})", "application/json");
        });
        http.Get("/v1/rooms/r1", [](const httplib::Request& req, httplib::Response& res) {
            res.status = req.get_header_value("Authorization") == "Bearer t1" ? 200 : 401;
            res.set_content(R"({"room":{"code":"K7QX2M","picture":"p","columns":4,"rows":4,"seed":9,"lastEventId":1},
                                "you":0,"players":[{"id":0,"colour":"#E6194B"}],"pieces":[]})",
                            "application/json");
        });
        http.Get("/v1/rooms/r1/events", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404; // no stream here: the ops are what is tested
        });
        http.Post("/v1/rooms/r1/ops", [this](const httplib::Request& req, httplib::Response& res) {
            const auto op = nlohmann::json::parse(req.body);
            std::lock_guard lock(mutex);
            ops.push_back(op);
            const bool limited = op["kind"] == "grab" && ++grabs == 1;
            res.status = limited ? 429 : 200;
            res.set_content(limited ? R"({"error":{"code":"rate_limited"}})" : R"({"event":{}})", "application/json");
        });
        server.Start();
        OnlineSettings::SetAddresses({server.Url()});
    }
    // The client's kept-alive connection ends first, so the server's stop does not wait it out.
    void TearDown() override {
        OnlineTransport::Shutdown();
        WorldTest::TearDown();
    }
    bool RunUntil(const std::function<bool()>& done) {
        return PollUntil([&] {
            world.RunFrames(1);
            CoopRoom::Pump();
            return done();
        });
    }
    std::vector<nlohmann::json> Ops() {
        std::lock_guard lock(mutex);
        return ops;
    }

    LoopbackServer server;
    std::mutex mutex;
    std::vector<nlohmann::json> ops;
    int grabs = 0;
};
} // namespace

TEST_F(CoopRoomTest, OpsGoInOrderAndARateLimitedOneIsSentAgainWithItsOwnId) {
    std::string opened = "pending";
    CoopRoom::Create({"p", 4, 4, 9}, [&](const std::string& error) { opened = error; });
    ASSERT_TRUE(RunUntil([&] { return opened != "pending"; }));
    ASSERT_EQ(opened, "");
    EXPECT_EQ(CoopRoom::code(), "K7QX2M");
    EXPECT_EQ(CoopRoom::board().seed, 9);

    std::string refusal = "pending";
    CoopRoom::Grab(3, [&](const std::string& r) { refusal = r; });
    CoopRoom::Move(3, 1.0f, 1.0f);
    CoopRoom::Move(3, 2.0f, 2.0f); // waits behind the first move: only the last is sent
    CoopRoom::Drop(3, 3.1f, 0.2f);
    ASSERT_TRUE(RunUntil([&] { return Ops().size() >= 4; }));
    EXPECT_EQ(refusal, "") << "the grab went through on its second sending";
    const auto sent = Ops();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0]["kind"], "grab");
    EXPECT_EQ(sent[1]["kind"], "grab");
    EXPECT_EQ(sent[0]["opId"], sent[1]["opId"]) << "a retry carries the op's own id";
    EXPECT_EQ(sent[2]["kind"], "move");
    EXPECT_EQ(sent[2]["x"], 2.0);
    EXPECT_EQ(sent[3]["kind"], "drop");
    EXPECT_NE(sent[2]["opId"], sent[3]["opId"]);
    CoopRoom::Leave();
}
