/*
 * Checks how settings served over HTTP reach the game: what reads answer before a load, after a
 * good one, and after a document or fetch that fails. Most tests set the served document with
 * Serve, call StartServices with an address, then read through MyRS with a key and a fallback
 * value. Outcomes show in three places: the value returned, the log line naming the key, and the
 * ready and initialized states of RemoteConfig. The server, the log and the hit counter come from
 * the shared fixture. Loops that try several failures reset the process state and the log before
 * each case.
 */
#include <gtest/gtest.h>

#include "catalogue/AppSettings.h"
#include "platform/core/ProcessState.h"
#include "platform/sdk/RemoteSettingsClient.h"
#include "services/MyRS.h"
#include "services/RemoteKeys.h"
#include "OnlineFixture.h"

using pellamo::MyRS;
using pellamo::RemoteConfig;
using pellamo::RemoteKeys;

namespace {
class RemoteConfigTest : public OnlineFixture {};
} // namespace

TEST_F(RemoteConfigTest, ReadsBeforeLoadingAnswerTheDefaultsAndSayNotReady) {
    // The answer is the fallback passed in, 3, and the log repeats it under NotReady, so a log
    // reader can tell a default from a served value.
    EXPECT_EQ(MyRS::GetInt(RemoteKeys::kRateNowSignRepeatCount, RemoteKeys::kRateNowSignRepeatCountDefault), 3);
    EXPECT_TRUE(world.LogContains("* RS:> NotReady Key: RateNowSignRepeatCount == 3"));
    EXPECT_TRUE(pellamo::AppSettings::UseParentalGate());
    EXPECT_EQ(MyRS::GetStr("TestValue", "error"), "error");
    EXPECT_FALSE(RemoteConfig::HasRemoteKey("TestValue"));
    EXPECT_TRUE(world.LogContains("* RS:> NotReady Key: TestValue"));
    // UpdateValue works on a variable that already holds its default. With nothing loaded it
    // returns false and leaves the 24 in place.
    int value = 24;
    EXPECT_FALSE(MyRS::UpdateValue(RemoteKeys::kPuzzlePartsBetweenInterstitials, value));
    EXPECT_EQ(value, 24);
}

TEST_F(RemoteConfigTest, FetchedValuesApplyOnceLoadedAndReadyFiresOnce) {
    Serve(R"({"SecondsBetweenInterstitials": 45, "ParentalGatePurchase": false, "TestValue": "probe",
              "PuzzlesBeforeFirstBanner": -1, "FirstInterstitialRunday": 0, "SomethingElse": [1, 2]})");
    int ready = 0;
    // Subscribed before StartServices, because the event is raised during start-up and a later
    // subscriber would count nothing.
    auto sub = RemoteConfig::OnRemoteConfigReady.Subscribe([&] { ++ready; });
    StartServices(server.Url("/config.json"));
    // No frames are run by the test itself before this check, so the fetch must be finished when
    // StartServices returns. The assertion stops here otherwise, as the reads below would just
    // compare defaults.
    ASSERT_TRUE(RemoteConfig::IsReady());
    EXPECT_EQ(ready, 1);
    // The fallback 30 differs from the served 45 on purpose: equal numbers could not show which of
    // the two was returned.
    EXPECT_EQ(MyRS::GetInt(RemoteKeys::kSecondsBetweenInterstitials, 30), 45);
    EXPECT_TRUE(world.LogContains("* RS:> SecondsBetweenInterstitials == 45"));
    EXPECT_FALSE(pellamo::AppSettings::UseParentalGate());
    EXPECT_EQ(MyRS::GetStr("TestValue", "error"), "probe");
    EXPECT_EQ(MyRS::GetInt(RemoteKeys::kPuzzlesBeforeFirstBanner, 3), -1); // switches the banner off
    // Starts at 2 so that the served 0 is visible as a change. Zero is a real value here, and
    // UpdateValue must report true for it.
    int runday = 2;
    EXPECT_TRUE(MyRS::UpdateValue(RemoteKeys::kFirstInterstitialRunday, runday));
    EXPECT_EQ(runday, 0);

    // A key the document does not define keeps its default and says so.
    EXPECT_EQ(MyRS::GetInt(RemoteKeys::kRateNowSignRepeatCount, 3), 3);
    EXPECT_TRUE(world.LogContains("* RS:> NO Key: RateNowSignRepeatCount == 3"));
    // Being ready is not enough for UpdateValue: a key absent from the document still gives false
    // and keeps the 24.
    int parts = 24;
    EXPECT_FALSE(MyRS::UpdateValue(RemoteKeys::kPuzzlePartsBetweenInterstitials, parts));
    EXPECT_EQ(parts, 24);
    // A value of a key the game does not type is kept, but reading it as the wrong kind fails soft.
    EXPECT_EQ(MyRS::GetInt("SomethingElse", 7), 7);
    EXPECT_TRUE(world.LogContains("* RS:> ERROR Key: SomethingElse == 7, Exception: not an integer"));
    // One request answered all the reads above; reading a value does not fetch again.
    EXPECT_EQ(hits, 1);
}

TEST_F(RemoteConfigTest, ValuesOfTheWrongTypeOrRangeCountAsNotSupplied) {
    struct Case {
        const char* document;
        const char* key;
    };
    // The rows cover a number in quotes, a negative number, a fraction where a whole number is
    // due, a number too big for a 32-bit int (99999999999 against 2147483647), a number for a
    // bool, a number for a text, and null.
    const Case cases[] = {
        {R"({"SecondsBetweenInterstitials": "45"})", "SecondsBetweenInterstitials"},
        {R"({"SecondsBetweenInterstitials": -5})", "SecondsBetweenInterstitials"},
        {R"({"PuzzlePartsBetweenInterstitials": 12.5})", "PuzzlePartsBetweenInterstitials"},
        {R"({"RateNowSignRepeatCount": 99999999999})", "RateNowSignRepeatCount"},
        {R"({"ParentalGatePurchase": 0})", "ParentalGatePurchase"},
        {R"({"TestValue": 5})", "TestValue"},
        {R"({"DoYouLikeThisGameRundays": null})", "DoYouLikeThisGameRundays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        // Parsing has to succeed for these documents, since they are valid JSON objects. Type and
        // range are judged afterwards, key by key, which lets one bad value be dropped without
        // losing its neighbours.
        const auto fetch = platform::RemoteSettingsClient::ParseDocument(c.document);
        ASSERT_TRUE(fetch.ok);
        const pellamo::RemoteKey* key = RemoteKeys::Find(c.key);
        // The key is dereferenced below, so a name missing from the table must end the test here.
        ASSERT_NE(key, nullptr);
        // Problem answers with a text; a non-empty one means the value is refused.
        EXPECT_FALSE(RemoteKeys::Problem(*key, fetch.values.at(c.key)).empty());
    }
    // Through a real fetch: the bad value is logged and its default stays; the good one applies.
    Serve(R"({"SecondsBetweenInterstitials": -5, "ParentalGatePurchase": "no", "PuzzlePartsBetweenInterstitials": 0})");
    StartServices(server.Url("/config.json"));
    ASSERT_TRUE(RemoteConfig::IsReady());
    EXPECT_EQ(MyRS::GetInt(RemoteKeys::kSecondsBetweenInterstitials, 30), 30);
    EXPECT_TRUE(world.LogContains("* RS:> Ignoring remote value of SecondsBetweenInterstitials (out of range: -5)"));
    EXPECT_TRUE(pellamo::AppSettings::UseParentalGate());
    // The fetch itself succeeded, so a refused value reads as NO Key, as if the document had not
    // named it, and not as NotReady.
    EXPECT_TRUE(world.LogContains("* RS:> NO Key: ParentalGatePurchase"));
    // Zero is accepted although two other keys of the same document were refused.
    EXPECT_EQ(MyRS::GetInt(RemoteKeys::kPuzzlePartsBetweenInterstitials, 24), 0);
}

TEST_F(RemoteConfigTest, FailedAndMalformedFetchesLeaveTheDefaultsForTheRun) {
    struct Case {
        const char* name;
        std::string document;
        int status;
        std::string reason;
    };
    // The first row lacks its closing brace and the second is valid JSON of the wrong shape. In
    // the third, 64 * 1024 = 65536 letters already fill the limit, so the text around them takes
    // the document over it. The last carries a good document, so the status alone has to fail it.
    const Case cases[] = {
        {"not JSON", "{\"SecondsBetweenInterstitials\": 45", 200, "document is not JSON"},
        {"not an object", "[45]", 200, "document is not a JSON object"},
        {"too large", "{\"TestValue\": \"" + std::string(64 * 1024, 'x') + "\"}", 200, "larger than 65536 bytes"},
        {"server error", "{\"SecondsBetweenInterstitials\": 45}", 500, "status 500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a configuration that has not been started yet. The log is cleared with
        // it, or the count of exactly one failure line would add up over the cases.
        platform::ResetProcessState();
        world.log().Clear();
        Serve(c.document, c.status);
        int ready = 0;
        auto sub = RemoteConfig::OnRemoteConfigReady.Subscribe([&] { ++ready; });
        StartServices(server.Url("/config.json"));
        EXPECT_FALSE(RemoteConfig::IsReady());
        // Initialized but not ready is how a fetch that was tried and failed looks.
        EXPECT_TRUE(RemoteConfig::initialized());
        EXPECT_EQ(ready, 0);
        EXPECT_EQ(world.LogCount("### Failed to fetch Remote Config."), 1);
        EXPECT_TRUE(world.LogContains(c.reason));
        EXPECT_EQ(MyRS::GetInt(RemoteKeys::kSecondsBetweenInterstitials, 30), 30);
        // No document was accepted, so the read still logs NotReady even though the attempt is
        // over.
        EXPECT_TRUE(world.LogContains("* RS:> NotReady Key: SecondsBetweenInterstitials == 30"));
    }
}

TEST_F(RemoteConfigTest, NoAddressASlowServerAndARedirectAwayFailTheSameWay) {
    LoopbackServer other;
    // Atomic because the handler counts on the server's thread while the test reads the number on
    // its own.
    std::atomic<int> otherHits = 0;
    other.server().Get("/config.json", [&](const httplib::Request&, httplib::Response& res) {
        ++otherHits;
        res.set_content("{\"SecondsBetweenInterstitials\": 45}", "application/json");
    });
    other.Start();
    server.server().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        // Sleeps 0.3 s against the 0.1 s limit passed to StartServices below, so the client gives
        // up before the answer comes.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content("{\"SecondsBetweenInterstitials\": 45}", "application/json");
    });
    // Points at a working document on the second server. Following the redirect would yield 45,
    // which differs from the fallback 30.
    const std::string away = "http://localhost:" + std::to_string(other.port()) + "/config.json";
    server.server().Get("/away", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(away); });
    Serve("{}");

    struct Case {
        std::string url;
        const char* reason;
    };
    const Case cases[] = {
        {"", "no remote settings address"},
        {server.Url("/slow"), "timed out"},
        {server.Url("/away"), "redirect to another host not followed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        platform::ResetProcessState();
        world.log().Clear();
        StartServices(c.url, 0.1);
        EXPECT_FALSE(RemoteConfig::IsReady());
        EXPECT_TRUE(world.LogContains(c.reason));
        EXPECT_EQ(MyRS::GetInt(RemoteKeys::kSecondsBetweenInterstitials, 30), 30);
    }
    // Getting 30 back would also fit a redirect that was followed and then rejected. Zero hits
    // shows that the second server was not asked at all.
    EXPECT_EQ(otherHits, 0);
}

TEST_F(RemoteConfigTest, TheFetchWaitsForAnalyticsAndNeverStartsWithoutIt) {
    Serve(R"({"TestValue": "probe"})");
    // Set before InitializeAnalytics, which is the step that asks for this status.
    platform::AnalyticsSink::ForceDependencyStatus(platform::AnalyticsDependencyStatus::UnavailableOther);
    RemoteConfig::SetAddress(server.Url("/config.json"), 1.0);
    RemoteConfig::Initialize(); // before analytics has even been asked: it waits
    pellamo::Analytics::InitializeAnalytics();
    // Gives the waiting fetch several frames in which it could start; without them the zero hits
    // below would prove little.
    world.RunFrames(10);
    EXPECT_TRUE(world.LogContains("Analytics: could not resolve all dependencies: UnavailableOther"));
    // Differs from a failed fetch, which leaves initialized true: here the start itself never took
    // place.
    EXPECT_FALSE(RemoteConfig::initialized());
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(MyRS::GetStr("TestValue", "error"), "error");
}
