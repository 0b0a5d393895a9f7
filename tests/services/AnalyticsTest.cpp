/*
 * Drives the analytics calls and checks what comes out of them in four places: the sink's list of
 * recent records, the event file in the data folder, the batches posted to a loopback collector,
 * and the world's log. A test that expects records first waits for start-up to finish, and any
 * sink options or forced dependency status are set before that start-up. Taking the recent records
 * also empties the list, so each check covers just what was logged since the last take. The tests
 * with reporter or starter components build a scene and let world time pass, because those
 * components act by themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "handling/JigsawDockManager.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/io/FileWriteQueue.h"
#include "platform/sdk/AnalyticsEventLog.h"
#include "catalogue/AppSettings.h"
#include "services/AnalyticsStartValues.h"
#include "services/OnlineServicesStarter.h"
#include "services/TermsAndPrivacyConsent.h"
#include "OnlineFixture.h"

using pellamo::Analytics;
using pellamo::AnalyticsParam;
using platform::AnalyticsSink;

namespace {
class AnalyticsTest : public OnlineFixture {
protected:
    void MakeReady() {
        Analytics::InitializeAnalytics();
        // Readiness arrives while frames run, so this steps the world until it holds. An ASSERT
        // inside a helper leaves only the helper: on a timeout the test body still goes on, with
        // the failure recorded.
        ASSERT_TRUE(RunUntil([] { return Analytics::IsReady(); }));
    }
    // The sink writing into this test's data folder, with a loopback collector when asked.
    void Configure(const std::string& endpoint, std::uintmax_t maxFileBytes = 1024 * 1024) {
        platform::AnalyticsSinkOptions o;
        o.dataFolder = world.dataFolder().string();
        o.maxFileBytes = maxFileBytes;
        o.exporter.endpoint = endpoint;
        // The short interval and timeout let a batch leave, or fail, well within a test's polling
        // time.
        o.exporter.flushInterval = 0.01;
        o.exporter.timeoutSeconds = 0.5;
        AnalyticsSink::Configure(o);
    }
    std::vector<nlohmann::json> FileLines(const char* name = platform::AnalyticsEventLog::kFileName) {
        platform::FileWriteQueue::Flush(); // the background writer appends the lines
        std::vector<nlohmann::json> lines;
        std::ifstream in(world.dataFolder() / name);
        // parse throws on a malformed line, so a half-written or damaged line fails the test
        // instead of being skipped.
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // Returns whole records, not just names. The ordered JSON type keeps keys in insertion order,
    // so comparing dump() texts also checks the order of keys and parameters and tells 42 from
    // "42".
    static nlohmann::ordered_json Names(const std::vector<platform::AnalyticsRecord>& records) {
        auto names = nlohmann::ordered_json::array();
        for (const auto& r : records) names.push_back(r.ToJson());
        return names;
    }
};

// A collector that keeps the event names of every batch.
class NameCollector {
public:
    NameCollector() {
        // The handler runs on a server thread while the test thread reads the names, hence the
        // lock on both sides. The route is registered before Start() so that the first request
        // already finds it.
        server.server().Post("/v1/logs", [this](const httplib::Request& req, httplib::Response& res) {
            const auto doc = nlohmann::json::parse(req.body);
            std::lock_guard lock(mutex);
            for (const auto& r : doc["resourceLogs"][0]["scopeLogs"][0]["logRecords"])
                names.push_back(r["body"]["stringValue"].get<std::string>());
            res.set_content("{}", "application/json");
        });
        server.Start();
    }
    std::vector<std::string> Names() {
        std::lock_guard lock(mutex);
        return names;
    }
    LoopbackServer server;
    std::mutex mutex;
    std::vector<std::string> names;
};
} // namespace

// The single-parameter form replaces each dot, space and hyphen with an underscore in the event
// and parameter names, so "Show. Now-1" becomes "Show__Now_1" with two underscores in a row. The
// two-parameter form keeps "Rate.This Game" and "a b" as given. Integer values stay numbers.
TEST_F(AnalyticsTest, EventNamesAndParametersAreSentAsEachFormSays) {
    MakeReady();
    Analytics::LogEvent("Rate.This Game-Now", "Show. Now-1", "x");
    Analytics::LogEvent("Rate.This Game", "a b", "1", "c.d", "2");
    Analytics::LogEventStrLong("Cat", "Name", "v", "Count", 42);
    Analytics::LogEvent("RateStars_Button", {{"StarCountStr", "5"}, {"StarCountInt", int64_t{5}}});
    const auto events = Names(AnalyticsSink::TakeRecent());
    EXPECT_EQ(events.dump(), nlohmann::ordered_json::parse(R"J([
        {"name":"Rate_This_Game_Now","params":[["Show__Now_1","x"]]},
        {"name":"Rate.This Game","params":[["a b","1"],["c.d","2"]]},
        {"name":"Cat","params":[["Name","v"],["Count",42]]},
        {"name":"RateStars_Button","params":[["StarCountStr","5"],["StarCountInt",5]]}])J")
                                 .dump());
    EXPECT_TRUE(AnalyticsSink::TakeRecent().empty()); // taken once
    EXPECT_TRUE(world.LogContains("Analytics.LogEvent: RateStars_Button(StarCountStr = 5, StarCountInt = 5)"));
}

TEST_F(AnalyticsTest, ParametersConvertByTheirKind) {
    using V = AnalyticsParam::ValueType;
    struct Case {
        V value;
        platform::AnalyticsValue sdk;
        const char* text;
    };
    // An unset value becomes an empty string, 32-bit integers widen to 64 bits and floats to
    // double. 1 << 40 does not fit in 32 bits, so it would expose a narrowing. 1.5 and 0.25 are
    // exact in binary, which makes plain equality valid.
    const Case cases[] = {
        {V{}, std::string(), "p = "},
        {V{std::string("abc")}, std::string("abc"), "p = abc"},
        {V{int32_t{-7}}, int64_t{-7}, "p = -7"},
        {V{int64_t{1} << 40}, int64_t{1} << 40, "p = 1099511627776"},
        {V{1.5f}, 1.5, "p = 1.5"},
        {V{0.25}, 0.25, "p = 0.25"},
        {V{AnalyticsParam::Other{"(1, 2)"}}, std::string("(1, 2)"), "p = (1, 2)"},
    };
    for (const Case& c : cases) {
        const AnalyticsParam p("p", c.value);
        EXPECT_EQ(p.ToSdkParameter(), c.sdk) << c.text;
        EXPECT_EQ(p.ToString(), c.text);
    }
}

// The call is written to the log even when the event is dropped; only the record is missing.
TEST_F(AnalyticsTest, EventsBeforeTheStartUpCheckAreDroppedWithAWarning) {
    Analytics::LogEvent("Errors", "UpdateDockScale()", "dockControls == null");
    EXPECT_TRUE(world.LogContains("Analytics.LogEvent: Errors(UpdateDockScale() = dockControls == null)"));
    EXPECT_TRUE(world.LogContains("Skipping LogEvent"));
    EXPECT_TRUE(AnalyticsSink::TakeRecent().empty());

    // The status has to be forced before InitializeAnalytics(), which then never becomes ready.
    AnalyticsSink::ForceDependencyStatus(platform::AnalyticsDependencyStatus::UnavailableDisabled);
    Analytics::InitializeAnalytics();
    world.RunFrames(3);
    EXPECT_FALSE(Analytics::IsReady());
    Analytics::LogEvent("Puzzle_Complete", {{"Size", "6x6"}});
    EXPECT_TRUE(AnalyticsSink::TakeRecent().empty());
}

TEST_F(AnalyticsTest, EventsAreWrittenAsLinesToABoundedRotatedFile) {
    Configure("", 600);
    MakeReady();
    Analytics::LogEvent("Puzzle_Complete", {{"Size", "6x6"}, {"PlayTime_s", int64_t{92}}});
    auto lines = FileLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "Puzzle_Complete");
    EXPECT_EQ(lines[0]["params"].dump(), R"([["Size","6x6"],["PlayTime_s",92]])");
    const std::string time = lines[0]["time"];
    EXPECT_EQ(time.back(), 'Z');

    // A filler line takes at least 50 bytes, so forty need over 2000, more than the 1200 that two
    // files of 600 may hold. Rotation is therefore certain.
    for (int i = 0; i < 40; ++i) Analytics::LogEvent("Filler", {{"Index", int64_t{i}}});
    // Sizes are read from disk, so the queued lines must be written first. file_size throws when
    // the older file is absent, which also proves that a rotation took place.
    platform::FileWriteQueue::Flush();
    const auto current = std::filesystem::file_size(world.dataFolder() / platform::AnalyticsEventLog::kFileName);
    const auto older = std::filesystem::file_size(world.dataFolder() / platform::AnalyticsEventLog::kOlderFileName);
    EXPECT_LE(current, 600u);
    EXPECT_LE(older, 600u);
    EXPECT_EQ(FileLines().back()["params"][0][1], 39); // the newest line is in the current file
}

TEST_F(AnalyticsTest, NothingReachesTheCollectorBeforeTheTermsAreAccepted) {
    NameCollector collector;
    Configure(collector.server.Url());
    MakeReady();
    Analytics::LogEvent("Before", {{"n", int64_t{1}}});
    pellamo::TermsAndPrivacyConsent::SetAccepted(true);
    Analytics::LogEvent("After", {{"n", int64_t{2}}});
    // Polls without running frames, so sending must not depend on them. Comparing the full list of
    // names below shows that accepting the terms does not send earlier events afterwards.
    ASSERT_TRUE(PollUntil([&] { return AnalyticsSink::ExporterStats()->sent == 1; }));
    AnalyticsSink::Shutdown(1.0);
    EXPECT_EQ(collector.Names(), std::vector<std::string>{"After"});
    EXPECT_EQ(FileLines().size(), 2u); // the local file has both
}

TEST_F(AnalyticsTest, StartValuesReportTenParametersInOrderOnceThreeSecondsIn) {
    MakeReady();
    world.BuildScene(
        [](platform::Scene& s) { s.CreateRoot("Reporter").AddComponent<pellamo::AnalyticsStartValues>(); });
    // 2.9 seconds is just short of the three-second wait; the further 0.2 makes 3.1 and passes it.
    world.RunFor(2.9);
    EXPECT_NE(world.scenes().PersistentScene().FindRoot("Reporter"), nullptr); // kept across scene switches
    EXPECT_TRUE(AnalyticsSink::TakeRecent().empty());
    world.RunFor(0.2);
    const auto events = AnalyticsSink::TakeRecent();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "Start_Values");
    std::vector<std::string> names;
    for (const auto& [name, value] : events[0].params) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"AppVersion", "RunKind", "AdProvider", "AppVersionHistory", "AppLicense",
                                               "AppLanguage", "SysLanguage", "OperatingSystem", "SystemMemorySize",
                                               "TestValue"}));
    // Indices 4 and 9 are AppLicense and TestValue in the list above, so a change of order there
    // moves these too.
    EXPECT_EQ(std::get<std::string>(events[0].params[4].second), "FULL");
    EXPECT_EQ(std::get<std::string>(events[0].params[9].second), "error");
    world.RunFrames(2);
    EXPECT_EQ(world.scenes().PersistentScene().FindRoot("Reporter"), nullptr); // it removed itself
    // A second reporter in a later scene does nothing: once per run.
    world.BuildScene([](platform::Scene& s) { s.CreateRoot("Again").AddComponent<pellamo::AnalyticsStartValues>(); },
                     "Next");
    // Longer than the three-second wait, so the silence is not just a report still to come.
    world.RunFor(4.0);
    EXPECT_TRUE(AnalyticsSink::TakeRecent().empty());
}

TEST_F(AnalyticsTest, NoStartValuesWhenTheAnalyticsStartUpFails) {
    AnalyticsSink::ForceDependencyStatus(platform::AnalyticsDependencyStatus::UnavailableOther);
    Analytics::InitializeAnalytics();
    pellamo::RemoteConfig::Initialize();
    world.BuildScene(
        [](platform::Scene& s) { s.CreateRoot("Reporter").AddComponent<pellamo::AnalyticsStartValues>(); });
    world.RunFor(5.0);
    // Checks the log rather than the records: LogEvent logs even the events it drops, so the
    // missing text shows that the reporter never made the call.
    EXPECT_FALSE(world.LogContains("Start_Values"));
}

TEST_F(AnalyticsTest, DockManagerWithoutControlsReportsAnErrorEvent) {
    MakeReady();
    pellamo::JigsawDockManager* manager = nullptr;
    world.BuildScene(
        [&](platform::Scene& s) { manager = &s.CreateRoot("Docks").AddComponent<pellamo::JigsawDockManager>(); });
    // Discards whatever building the scene logged, so the comparison below sees only the direct
    // call's event.
    AnalyticsSink::TakeRecent();
    manager->UpdateDockScale();
    const auto events = Names(AnalyticsSink::TakeRecent());
    EXPECT_EQ(events.dump(), R"J([{"name":"Errors","params":[["UpdateDockScale()","dockControls == null"]]}])J");
}

TEST_F(AnalyticsTest, ATestDeviceAlsoReportsItsModel) {
    pellamo::AppSettings::SetIsDebugTestDevice(true);
    MakeReady();
    world.BuildScene(
        [](platform::Scene& s) { s.CreateRoot("Reporter").AddComponent<pellamo::AnalyticsStartValues>(); });
    world.RunFor(3.1);
    const auto events = AnalyticsSink::TakeRecent();
    ASSERT_EQ(events.size(), 2u);
    // The second event is spelled with a space, unlike "Start_Values", and follows it in the list.
    EXPECT_EQ(events[1].name, "Start Values");
    ASSERT_EQ(events[1].params.size(), 1u);
    EXPECT_EQ(events[1].params[0].first, "TestDevice");
}

TEST_F(AnalyticsTest, OnlineServicesStartOncePerRunWithTheirEnvironment) {
    world.BuildScene([](platform::Scene& s) {
        // The name is assigned after AddComponent returns, so the starter must not read it while
        // being added. The space makes it unusable.
        s.CreateRoot("Bad").AddComponent<pellamo::OnlineServicesStarter>().environment = "pro duction";
        s.CreateRoot("Second").AddComponent<pellamo::OnlineServicesStarter>().environment = "staging";
    });
    world.RunFrames(2);
    EXPECT_TRUE(world.LogContains("cannot start the online services: unusable environment name \"pro duction\""));
    EXPECT_FALSE(world.LogContains("environment staging")); // only the first starter of the run acts
    // Holds although the first name was refused and the second starter was ignored, so it does not
    // mean that an environment was accepted.
    EXPECT_TRUE(pellamo::OnlineServicesStarter::Started());
}
