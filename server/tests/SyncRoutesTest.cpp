// Accounts, link codes and the compare-and-swap documents, through real copies on real engines.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "support/OnlineEngines.h"

namespace {

using nlohmann::json;
using pellamo::test::OnlineEngines;

// Checks accounts, device linking and revisioned documents through two server copies. Creating an
// account or entering a link code yields a Device, whose bearer (device id, dot, secret) goes with
// its later requests. Write sends a document together with the revision it is based on, and the
// tests follow the rev in the answers. One set of engines serves the whole suite, so each test
// creates an account of its own to keep its documents apart.
struct Device {
    std::string account, bearer;
};

class SyncRoutesTest : public ::testing::Test {
protected:
    // Runs once before the first test. When the engines are unavailable, engines_ stays null.
    static void SetUpTestSuite() {
        if (OnlineEngines::WhyUnavailable().empty()) engines_ = new OnlineEngines();
    }
    static void TearDownTestSuite() {
        delete engines_;
        engines_ = nullptr;
    }
    // The check has to come before each test body, because the helpers use engines_ without
    // testing it for null.
    void SetUp() override { PELLAMO_NEED_ONLINE_ENGINES(); }

    // Every request gets a client of its own, so the writer threads share no connection.
    static httplib::Client Client(size_t copy) {
        httplib::Client c(engines_->ServerUrl(copy));
        c.set_read_timeout(10, 0);
        return c;
    }
    static httplib::Headers Auth(const Device& d) { return {{"Authorization", "Bearer " + d.bearer}}; }
    // at() throws when a field is missing, so an incomplete answer fails the test here instead of
    // producing a broken bearer.
    static Device FromAnswer(const std::string& body) {
        const json j = json::parse(body);
        return {j.at("accountId"), j.at("deviceId").get<std::string>() + "." + j.at("secret").get<std::string>()};
    }
    static Device NewAccount(size_t copy = 0) {
        auto r = Client(copy).Post("/v1/accounts", "{}", "application/json");
        EXPECT_TRUE(r && r->status == 201);
        return FromAnswer(r->body);
    }
    // base is the revision the writer believes is stored, 0 for a document that does not exist
    // yet.
    static httplib::Result Write(const Device& d, const std::string& key, long long base, const json& body,
                                 size_t copy = 0) {
        return Client(copy).Post("/v1/sync/doc", Auth(d), json{{"key", key}, {"base", base}, {"body", body}}.dump(),
                                 "application/json");
    }
    static OnlineEngines* engines_;
};

OnlineEngines* SyncRoutesTest::engines_ = nullptr;

TEST_F(SyncRoutesTest, ALinkCodeGivesAnotherDeviceTheSameAccountOnce) {
    const Device a = NewAccount(0);
    auto code = Client(0).Post("/v1/link/code", Auth(a), "{}", "application/json");
    ASSERT_TRUE(code);
    ASSERT_EQ(code->status, 200) << code->body;
    const std::string text = json::parse(code->body).at("code");
    EXPECT_EQ(text.size(), 8u);

    // Entered on the other copy, in lower case with a dash, as a player may type it.
    std::string typed = text.substr(0, 4) + "-" + text.substr(4);
    // The cast matters because tolower is undefined for negative char values. A code ABCDEFGH is
    // sent as abcd-efgh.
    for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // No Authorization header: the new device has no bearer yet, and the code alone leads to the
    // account.
    auto entered = Client(1).Post("/v1/link/enter", json{{"code", typed}}.dump(), "application/json");
    ASSERT_TRUE(entered);
    ASSERT_EQ(entered->status, 200) << entered->body;
    const Device b = FromAnswer(entered->body);
    EXPECT_EQ(b.account, a.account);
    EXPECT_NE(b.bearer, a.bearer); // each device its own secret

    // The linked device writes through copy 1 and the first one reads through copy 0, so both the
    // account and the storage must be shared.
    ASSERT_EQ(Write(b, "best", 0, {{"p", {{"Stars", 2}}}}, 1)->status, 200);
    auto read = Client(0).Get("/v1/sync/doc?key=best", Auth(a));
    ASSERT_EQ(read->status, 200);
    EXPECT_EQ(json::parse(read->body)["body"]["p"]["Stars"], 2);

    // Used once: a second entry finds nothing.
    auto again = Client(0).Post("/v1/link/enter", json{{"code", text}}.dump(), "application/json");
    // The code is sent in its original spelling this time, so the 404 can only mean that it was
    // used up.
    EXPECT_EQ(again->status, 404);
    // Nothing of a secret reaches a copy's log.
    for (size_t i = 0; i < 2; ++i) {
        std::ifstream log(engines_->Dir() + "/server-" + std::to_string(i) + ".log");
        const std::string all{std::istreambuf_iterator<char>(log), {}};
        // Position 33 is where the secret starts, after a device id of 32 characters and the dot;
        // only the secret part is searched for.
        EXPECT_EQ(all.find(a.bearer.substr(33)), std::string::npos);
        EXPECT_EQ(all.find(b.bearer.substr(33)), std::string::npos);
        EXPECT_EQ(all.find(text), std::string::npos);
    }
}

TEST_F(SyncRoutesTest, AWriteOnAnOldRevisionGetsTheStoredCopyAndChangesNothing) {
    const Device d = NewAccount();
    auto first = Write(d, "save/p_6x6", 0, {{"v", 1}});
    ASSERT_EQ(first->status, 200) << first->body;
    EXPECT_EQ(json::parse(first->body)["rev"], 1);
    // The stored revision is 1, so 0 lies behind it and 5 ahead: the base must match exactly, not
    // merely be high enough.
    for (long long stale : {0LL, 5LL}) {
        auto r = Write(d, "save/p_6x6", stale, {{"v", 99}}, 1);
        ASSERT_EQ(r->status, 409) << r->body;
        const json j = json::parse(r->body);
        EXPECT_EQ(j["error"]["code"], "stale");
        // The refusal brings the stored revision and body along, so a writer can merge and try
        // again without another read.
        EXPECT_EQ(j["rev"], 1);
        EXPECT_EQ(j["body"]["v"], 1);
    }
    EXPECT_EQ(json::parse(Write(d, "save/p_6x6", 1, {{"v", 2}})->body)["rev"], 2);

    // Eight devices write on revision 2 at once through both copies: exactly one wins.
    std::atomic<int> won{0}, stale{0};
    std::vector<std::thread> writers;
    for (int i = 0; i < 8; ++i)
        writers.emplace_back([&, i] {
            // All eight name revision 2. The first accepted write makes it 3, and the other seven
            // no longer match.
            auto r = Write(d, "save/p_6x6", 2, {{"v", 10 + i}}, static_cast<size_t>(i % 2));
            if (r && r->status == 200) ++won;
            if (r && r->status == 409) ++stale;
        });
    for (auto& t : writers) t.join();
    // A request without a reply adds to neither counter, so 1 and 7 also show that all eight were
    // answered.
    EXPECT_EQ(won.load(), 1);
    EXPECT_EQ(stale.load(), 7);

    auto list = Client(0).Get("/v1/sync", Auth(d));
    ASSERT_EQ(list->status, 200);
    // Revision 3 is the first write, the update and the one winner; the refused writes left no
    // mark.
    EXPECT_EQ(json::parse(list->body)["docs"], json::parse(R"([{"key":"save/p_6x6","rev":3}])"));
}

TEST_F(SyncRoutesTest, BadRequestsAreRefusedAndChangeNothing) {
    const Device d = NewAccount();
    // Base64 turns 4 characters into 3 bytes: 2,097,152 / 3 × 4 + 8 is 2,796,208 characters, or
    // 2,097,156 bytes, just 4 over the limit.
    const std::string bigPhoto(2 * 1024 * 1024 / 3 * 4 + 8, 'A');
    const std::string bigDoc(1024 * 1024 + 1, 'x');
    struct Case {
        const char* what;
        std::string body;
        int status;
    } cases[] = {
        {"a key leaving its folder", json{{"key", "save/../x"}, {"base", 0}, {"body", 1}}.dump(), 400},
        {"an empty key", json{{"key", ""}, {"base", 0}, {"body", 1}}.dump(), 400},
        {"no base", json{{"key", "best"}, {"body", 1}}.dump(), 400},
        {"a negative base", json{{"key", "best"}, {"base", -1}, {"body", 1}}.dump(), 400},
        {"not JSON", "{nope", 400},
        {"a photo over 2 MB", json{{"key", "photo/x"}, {"base", 0}, {"body", {{"jpeg", bigPhoto}}}}.dump(), 413},
        {"a photo that is not one", json{{"key", "photo/x"}, {"base", 0}, {"body", 5}}.dump(), 400},
        {"a document over 1 MiB", json{{"key", "best"}, {"base", 0}, {"body", bigDoc}}.dump(), 413},
    };
    for (const Case& c : cases) {
        // The bearer is valid in every case, so a refusal must come from the body.
        auto r = Client(0).Post("/v1/sync/doc", Auth(d), c.body, "application/json");
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, c.status) << c.what << ": " << r->body;
    }
    // In turn: nothing, no dot, the right shape but unknown, and a real bearer with one character
    // too many, which shows that the whole secret has to match.
    for (const std::string& bearer :
         std::vector<std::string>{"", "nodot", std::string(32, 'a') + "." + std::string(64, 'b'), d.bearer + "0"}) {
        auto r = Client(0).Get("/v1/sync", {{"Authorization", "Bearer " + bearer}});
        EXPECT_EQ(r->status, 401) << bearer;
    }
    auto list = Client(0).Get("/v1/sync", Auth(d));
    // The account is new, so an empty list proves that no refused write stored a document.
    EXPECT_EQ(json::parse(list->body)["docs"], json::array());
    auto wrongCode = Client(0).Post("/v1/link/enter", R"({"code":"ZZZZZZZZ"})", "application/json");
    EXPECT_EQ(wrongCode->status, 404);
}

} // namespace
