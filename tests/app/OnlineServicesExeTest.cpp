// Runs the real game against a loopback remote-settings server and a loopback OTLP collector, as a
// tester would with --remote-config and --analytics-endpoint.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "support/LoopbackServer.h"
#include "support/TestWorld.h"

// Follows one remote value from the settings server into the game's start report, then checks that
// report in three places: the events answer, the batch posted to the collector and the local event
// file.
TEST(OnlineServicesExeTest, RemoteValuesReachTheStartReportAndTheCollectorGetsIt) {
    TestWorld world;
    const auto data = world.dataFolder() / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "prefs.json") << R"({"TermsAndPrivacyAccepted": 1})";

    LoopbackServer settings;
    // Atomic because the server's handler raises it on another thread while the test polls it.
    std::atomic<int> fetches = 0;
    settings.server().Get("/config.json", [&](const httplib::Request&, httplib::Response& res) {
        ++fetches;
        // One usable value and one of the wrong kind: "soon" is no number of seconds. The first
        // must reach the report, and the second must be ignored with a line in the log, without
        // spoiling the rest of the answer.
        res.set_content(R"({"TestValue": "probe", "SecondsBetweenInterstitials": "soon"})", "application/json");
    });
    settings.Start();
    LoopbackServer collector;
    // Guards batches, which the collector's handler fills on a server thread and the test reads at
    // the end.
    std::mutex mutex;
    std::vector<nlohmann::json> batches;
    collector.server().Post("/v1/logs", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        batches.push_back(nlohmann::json::parse(req.body, nullptr, false));
        res.set_content("{}", "application/json");
    });
    collector.Start();

    GameProcess game({"--headless", "--control", "--seed", "1", "--data-dir", data.string(), "--remote-config",
                      settings.Url("/config.json"), "--analytics-endpoint", collector.Url()},
                     world.dataFolder() / "err.txt");
    ASSERT_TRUE(game.Running());
    game.Command("frames 2"); // analytics becomes ready, the fetch starts
    ASSERT_TRUE(PollUntil([&] { return fetches == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the answer travels back to the game
    game.Command("wait 3.5");
    const auto events = game.Command("events");
    // Exactly one event is expected by now, and the check has to stop the test because the next
    // line takes the first element.
    ASSERT_EQ(events["events"].size(), 1u) << events.dump();
    const auto& report = events["events"][0];
    EXPECT_EQ(report["name"], "Start_Values");
    // Parameters are name and value pairs in a fixed order, and this one is the tenth. A parameter
    // added before it shifts the index. dump() writes no spaces, so the expected text has none.
    EXPECT_EQ(report["params"][9].dump(), R"(["TestValue","probe"])");
    EXPECT_EQ(game.Command("quit")["ok"], true);
    // Waits for the process to end, so the log and the event file read below are complete.
    EXPECT_EQ(game.Finish(), 0);

    std::lock_guard lock(mutex);
    ASSERT_FALSE(batches.empty());
    // The OTLP JSON layout nests records by resource and then by scope; the event name travels as
    // the body of the record.
    const auto& record = batches[0]["resourceLogs"][0]["scopeLogs"][0]["logRecords"][0];
    EXPECT_EQ(record["body"]["stringValue"], "Start_Values");
    std::ifstream in(world.dataFolder() / "err.txt");
    const std::string log{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(log.find("Ignoring remote value of SecondsBetweenInterstitials"), std::string::npos);
    std::ifstream file(data / "analytics.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    EXPECT_EQ(nlohmann::json::parse(line)["name"], "Start_Values");
}

// A FIFO where the event log goes (nobody reading it) must not hold the game: the events are
// reported, the log file is refused once, and the game quits. A watchdog ends a hung game so the
// answers below fail instead of the run hanging.
TEST(OnlineServicesExeTest, AFifoInPlaceOfTheEventLogHangsNothing) {
    TestWorld world;
    const auto data = world.dataFolder() / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "prefs.json") << R"({"TermsAndPrivacyAccepted": 1})";
    // Opening a FIFO for writing normally blocks until someone opens it for reading, and nobody
    // does here.
    ASSERT_EQ(mkfifo((data / "analytics.jsonl").c_str(), 0600), 0);
    GameProcess game({"--headless", "--control", "--seed", "1", "--data-dir", data.string()},
                     world.dataFolder() / "err.txt");
    ASSERT_TRUE(game.Running());
    std::atomic<bool> finished{false};
    std::thread watchdog([&finished, pid = game.pid()] {
        // 600 steps of 100 ms give the game about a minute. Looking at the flag in each step lets
        // join() return soon after a normal finish.
        for (int i = 0; i < 600 && !finished; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!finished) kill(pid, SIGKILL);
    });
    // Command blocks until a line or end of file arrives. If the watchdog kills the game, the pipe
    // closes and the reply is null, so this check fails. It does not return early, because
    // destroying a thread that was not joined terminates the whole test program.
    EXPECT_EQ(game.Command("wait 4")["ok"], true) << "the game hung at the first event";
    const auto events = game.Command("events");
    EXPECT_FALSE(events["events"].empty()) << events.dump();
    EXPECT_EQ(game.Command("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
    // Set only after Finish has returned, so the watchdog also covers a game that hangs while
    // quitting.
    finished = true;
    watchdog.join();
    // The game must neither delete the FIFO nor replace it with a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(data / "analytics.jsonl"));
    std::ifstream in(world.dataFolder() / "err.txt");
    const std::string log{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(log.find("Analytics: cannot write the event file"), std::string::npos);
}

TEST(OnlineServicesExeTest, AnOverlongStoredAddressIsRefusedAndTheGameStarts) {
    TestWorld world;
    const auto data = world.dataFolder() / "data";
    std::filesystem::create_directories(data);
    // 26,017 characters in all, far beyond the limit of 2048 named in the log lines below.
    const std::string huge = "http://127.0.0.1/" + std::string(26000, 'a');
    // The same address is stored under both keys and no address flag is passed, so the settings
    // and the analytics side each have to refuse their own copy.
    nlohmann::json prefs = {{"TermsAndPrivacyAccepted", 1}, {"RemoteConfigAddress", huge}, {"AnalyticsEndpoint", huge}};
    std::ofstream(data / "prefs.json") << prefs.dump();

    GameProcess game({"--headless", "--control", "--seed", "1", "--data-dir", data.string()},
                     world.dataFolder() / "err.txt");
    ASSERT_TRUE(game.Running());
    // The refusals must not stop the game: it still runs frames, answers and exits with code 0.
    EXPECT_EQ(game.Command("frames 5")["ok"], true);
    EXPECT_EQ(game.Command("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
    std::ifstream in(world.dataFolder() / "err.txt");
    const std::string log{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(log.find("RemoteConfig: the remote settings address is refused (longer than 2048 characters)"),
              std::string::npos)
        << log.substr(0, 4000);
    EXPECT_NE(log.find("Analytics: the collector address is refused (longer than 2048 characters)"), std::string::npos);
}
