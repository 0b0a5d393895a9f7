// The automation channel against a recording host: parsing, answers, and that bad lines change
// nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ControlChannel.h"
#include "platform/audio/Audio.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/io/WallClock.h"
#include "platform/input/FileDrop.h"
#include "platform/ui/Text.h"
#include "services/Analytics.h"
#include "shell/IDescribeState.h"
#include "support/TestWorld.h"

using pellamo::ControlChannel;
using pellamo::ControlPointerPhase;

namespace {

// Sends text commands to ControlChannel::Execute and checks two things: the JSON it answers, and
// the calls it makes on a FakeHost that records input and runs frames in the test world. Most
// tests go through Ask, which parses the answer; those that care about the exact text or about
// broken bytes call Execute themselves. The sounds and events commands answer only what is new
// since they were last asked, so the order of calls matters in their tests.
struct Recorded {
    std::string what;
    int id;
    platform::Vector2 at;
};

// Input of all kinds goes into one list, so tests can check the order across kinds; frames are
// only totalled, which lets a test prove that a command ran none.
class FakeHost : public pellamo::ControlHost {
public:
    explicit FakeHost(TestWorld& world) : world_(world) {}
    // The frames are run in the test world as well as counted, so game time moves on with them.
    void RunFrames(int n) override {
        frames += n;
        world_.RunFrames(n);
    }
    void InjectPointer(int id, ControlPointerPhase phase, platform::Vector2 at) override {
        // The phase is used as an index, so these names must stay in the order of
        // ControlPointerPhase's values.
        static const char* names[] = {"down", "move", "up"};
        events.push_back({names[static_cast<int>(phase)], id, at});
    }
    void InjectBackKey() override { events.push_back({"back", 0, {}}); }
    // A wheel event has no pointer id, so that field holds the scroll amount instead, cut to a
    // whole number.
    void InjectWheel(platform::Vector2 at, float dy) override { events.push_back({"wheel", static_cast<int>(dy), at}); }
    bool Screenshot(const std::string& path, int& w, int& h, std::string& error) override {
        // This one path plays a failed write. Any other path succeeds with a made-up size, and no
        // file is written.
        if (path == "/nowhere/x.png") {
            error = "cannot write";
            return false;
        }
        w = 10, h = 20;
        return true;
    }
    void Quit() override { quit = true; }

    int frames = 0;
    bool quit = false;
    std::vector<Recorded> events;

private:
    TestWorld& world_;
};

// Stands in for a game component that adds its own fields to a node in the state answer; the
// values are fixed so the test can look for them.
class PieceLike : public platform::Component, public pellamo::IDescribeState {
public:
    void DescribeState(nlohmann::ordered_json& node) const override { node["piece"] = {{"x", 1}, {"y", 2}}; }
};

class ControlChannelTest : public WorldTest {
protected:
    // Parsing throws on malformed JSON, so a broken answer fails the calling test even if it
    // checks nothing else.
    nlohmann::json Ask(const std::string& line) { return nlohmann::json::parse(channel.Execute(line)); }
    // Members are built in this order after the base class, so the world exists before the host
    // that refers to it, and the host before the channel.
    FakeHost host{world};
    ControlChannel channel{host};
};

TEST_F(ControlChannelTest, BadCommandsAnswerOkFalseAndChangeNothing) {
    // Besides unknown words and missing or surplus values, the list has numbers that are well
    // formed but unusable: 1e39 and 2e300 fit a double but exceed the largest float, about 3.4e38,
    // and 2026-02-30 is no real day.
    for (const char* line : {"",
                             "jump",
                             "frames",
                             "frames -1",
                             "frames 2.5",
                             "frames x",
                             "frames 1 2",
                             "wait -1",
                             "wait nan",
                             "down 99 1 2",
                             "down -1 1",
                             "move -1 a 2",
                             "drag 0 0 1 1 0",
                             "tap 1",
                             "key home",
                             "wheel 1 2",
                             "screenshot",
                             "screenshot   ",
                             "quit now",
                             "state x",
                             "tap 1e39 5",
                             "down -1 10 2e300",
                             "sounds 1",
                             "pinch 1 2 3",
                             "pinch 1 2 0 5",
                             "pinch 1 2 2 0",
                             "pinch 1 2 2 1.5",
                             "doubletap 1",
                             "today",
                             "today 2026-02-30",
                             "today 2026-03-01 x",
                             "drop",
                             "drop   ",
                             "frametime 0",
                             "frametime 100001",
                             "frametime 2.5",
                             "memory 1",
                             "adfill",
                             "adfill maybe",
                             "adfill on off",
                             "app",
                             "app sleep",
                             "app background now"}) {
        const auto answer = Ask(line);
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_TRUE(answer["error"].is_string()) << line;
    }
    // One host served every line above, so these totals cover the whole list.
    EXPECT_EQ(host.frames, 0);
    EXPECT_TRUE(host.events.empty());
    EXPECT_FALSE(host.quit);
}

TEST_F(ControlChannelTest, TodayPinsTheLocalDateForWhatFollows) {
    const auto answer = Ask("today 2030-07-04");
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["today"], "2030-07-04");
    const platform::LocalDateTime now = platform::WallClock::Now();
    // Compared as day numbers, because now also carries a time of day.
    EXPECT_EQ(platform::WallClock::DaysFromEpoch(now), platform::WallClock::DaysFromEpoch({2030, 7, 4}));
    EXPECT_EQ(host.frames, 0);
}

// `drop PATH` hands the whole rest of the line (spaces too) to whoever takes dropped files, as
// the window's drop event does; with no photo import running it answers at once.
TEST_F(ControlChannelTest, DropHandsThePathOnAsTheWindowWould) {
    std::vector<std::string> dropped;
    platform::FileDrop::SetHandler([&](const std::string& path) { dropped.push_back(path); });
    // The spaces inside the path must survive, while the two at the end are dropped.
    const auto answer = Ask("drop /tmp/My holiday/beach 1.jpg  ");
    EXPECT_EQ(answer["ok"], true);
    EXPECT_TRUE(answer.contains("toast"));
    EXPECT_EQ(dropped, std::vector<std::string>{"/tmp/My holiday/beach 1.jpg"});
    EXPECT_EQ(host.frames, 0);
    EXPECT_EQ(Ask("drop /tmp/a\xff.jpg")["ok"], false); // not UTF-8: never reaches the file system
    EXPECT_EQ(dropped.size(), 1u);
}

TEST_F(ControlChannelTest, FramesAndWaitAdvanceGameTime) {
    auto answer = Ask("frames 3");
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["frame"], 3);
    EXPECT_NEAR(answer["time"].get<double>(), 3.0 / 60.0, 1e-6);
    answer = Ask("wait 0.5");
    // The 0.5 seconds come on top of the three frames already run. A wait ends on a whole frame,
    // hence the tolerance of one and a half frames.
    EXPECT_NEAR(answer["time"].get<double>(), 3.0 / 60.0 + 0.5, 1.5 / 60.0);
    // At 60 frames a second, 0.5 seconds is 30 frames, and 3 + 30 = 33.
    EXPECT_EQ(host.frames, 33);
    // With game time standing still a wait of one second would never end, so it must be refused; a
    // wait of zero needs no time to pass and still succeeds.
    platform::Time::SetTimeScale(0);
    EXPECT_EQ(Ask("wait 1")["ok"], false);
    EXPECT_EQ(Ask("wait 0")["ok"], true);
}

TEST_F(ControlChannelTest, FrameTimeRunsTheFramesAndSummarisesTheirWork) {
    const auto answer = Ask("frametime 20");
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["frame"], 20);
    EXPECT_EQ(answer["frames"], 20);
    EXPECT_EQ(host.frames, 20);
    // Only relations that hold on any machine are checked, not actual durations. Mean and median
    // are not compared with each other, since either may be the larger.
    for (const char* part : {"frame_ms", "update_ms"}) {
        const auto& ms = answer[part];
        EXPECT_GE(ms["median"].get<double>(), 0.0) << part;
        EXPECT_LE(ms["mean"].get<double>(), ms["max"].get<double>()) << part;
        EXPECT_LE(ms["median"].get<double>(), ms["p99"].get<double>()) << part;
        EXPECT_LE(ms["p99"].get<double>(), ms["max"].get<double>()) << part;
    }
    // Updating is part of a frame's work, so the longest update cannot exceed the longest frame.
    EXPECT_LE(answer["update_ms"]["max"].get<double>(), answer["frame_ms"]["max"].get<double>());
}

// The heap figure follows what is allocated and not freed, however the C library places it.
TEST_F(ControlChannelTest, MemoryAnswersTheResidentSizeAndTheHeapInUse) {
    const auto before = Ask("memory");
    EXPECT_EQ(before["ok"], true);
    EXPECT_GT(before["resident_kib"].get<long long>(), 1000);
    const long long heap = before["heap_kib"].get<long long>();
    EXPECT_GT(heap, 0);
    // 16 MiB is 16384 KiB, so the check for 16000 more leaves 384 KiB for other memory freed
    // meanwhile. After the release, a rise of under 4000 KiB is possible only if the block no
    // longer counts.
    auto held = std::make_unique<std::vector<char>>(16u << 20, 'x'); // 16 MiB, touched
    EXPECT_GE(Ask("memory")["heap_kib"].get<long long>(), heap + 16000);
    held.reset();
    EXPECT_LT(Ask("memory")["heap_kib"].get<long long>(), heap + 4000);
    EXPECT_EQ(host.frames, 0); // it runs no frame
}

TEST_F(ControlChannelTest, PointerCommandsInjectAndRunAFrameEach) {
    Ask("down 0 10 20");
    Ask("move 0 15 25");
    Ask("up 0 15 25");
    Ask("tap 5 6");
    Ask("drag 0 0 100 50 4");
    Ask("key back");
    Ask("wheel 1 2 -3");
    std::vector<std::string> kinds;
    for (const auto& e : host.events) kinds.push_back(e.what);
    // The tap gives a down and an up; the drag in 4 steps gives a down, four moves and an up.
    EXPECT_EQ(kinds, (std::vector<std::string>{"down", "move", "up", "down", "up", "down", "move", "move", "move",
                                               "move", "up", "back", "wheel"}));
    EXPECT_EQ(host.events[0].id, 0);
    // A tap names no pointer, and the channel uses -1 for it.
    EXPECT_EQ(host.events[3].id, -1);
    // Event 7 is the second of the drag's four moves, so it lies halfway from (0, 0) to (100, 50).
    EXPECT_EQ(host.events[7].at, (platform::Vector2{50, 25})) << "drag moves evenly";
    EXPECT_EQ(host.events[10].at, (platform::Vector2{100, 50}));
    // Three single commands, two frames for the tap, six for the drag, and one each for key and
    // wheel: 13, as many as there are events.
    EXPECT_EQ(host.frames, 3 + 2 + 6 + 1 + 1);
}

TEST_F(ControlChannelTest, PinchSpreadsTwoTouchesAroundThePointAndDoubletapTapsTwice) {
    Ask("pinch 500 600 2 4");
    // Two downs, two moves in each of the 4 steps, and two ups make 12 events.
    ASSERT_EQ(host.events.size(), 2u + 2u * 4u + 2u);
    // The touches start 100 to either side of x = 500. A scale of 2 takes them to 200 either side,
    // so the second touch ends at 700; event 9 is its last move.
    EXPECT_EQ(host.events[0].at, (platform::Vector2{400, 600}));
    EXPECT_EQ(host.events[1].at, (platform::Vector2{600, 600}));
    EXPECT_EQ(host.events[1].id, 1);
    EXPECT_EQ(host.events[9].at, (platform::Vector2{700, 600})) << "twice as far apart at the end";
    EXPECT_EQ(host.events[11].what, "up");
    // Both touches move within the same frame, so 12 events take 6 frames: one down, four moves,
    // one up.
    EXPECT_EQ(host.frames, 1 + 4 + 1);
    host.events.clear();
    Ask("doubletap 7 8");
    std::vector<std::string> kinds;
    for (const auto& e : host.events) kinds.push_back(e.what);
    EXPECT_EQ(kinds, (std::vector<std::string>{"down", "up", "down", "up"}));
    // A double tap uses pointer 0, unlike the single tap's -1.
    EXPECT_EQ(host.events[0].id, 0);
}

TEST_F(ControlChannelTest, StateListsActiveNodesWithScreenRectsAndDescribedFields) {
    world.BuildScene(
        [](platform::Scene& scene) {
            auto& root = scene.CreateRoot("Canvas");
            root.SetSizeDelta({1080, 1920});
            root.SetAnchoredPosition({540, 960});
            auto& piece = root.AddChild("Piece");
            piece.SetSizeDelta({100, 50});
            // Positions count from the canvas centre with y upwards, while the reported rect
            // counts from the top left with y downwards. The piece's centre is at x = 540 - 490 =
            // 50 and 960 - 935 = 25 below the top; taking off half of 100 by 50 gives a corner at
            // (0, 0).
            piece.SetAnchoredPosition({-490, 935}); // the top-left corner of the screen
            piece.AddComponent<PieceLike>();
            root.AddChild("Label").AddComponent<platform::Text>().SetText("Привет, 세계");
            root.AddChild("Hidden").SetActive(false);
        },
        "Scene Play");
    const auto answer = Ask("state");
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["scene"], "Scene Play");
    EXPECT_EQ(answer["window"], nlohmann::json::array({1080, 1920}));
    // Canvas, Piece and Label, parent first; the inactive Hidden node is left out.
    ASSERT_EQ(answer["nodes"].size(), 3u);
    const auto& piece = answer["nodes"][1];
    EXPECT_EQ(piece["path"], "Canvas/Piece");
    EXPECT_EQ(piece["name"], "Piece");
    EXPECT_EQ(piece["rect"], nlohmann::json::array({0, 0, 100, 50}));
    EXPECT_EQ(piece["components"], nlohmann::json::array({"PieceLike"}));
    // What DescribeState writes lands directly in the node's own object, beside name and rect.
    EXPECT_EQ(piece["piece"]["y"], 2);
    EXPECT_FALSE(piece.contains("text")) << "only labels report a text";
    EXPECT_EQ(answer["nodes"][2]["text"], "Привет, 세계");
}

TEST_F(ControlChannelTest, ScreenshotAndQuitReportThroughTheHost) {
    auto answer = Ask("screenshot /tmp/with space.png");
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["path"], "/tmp/with space.png");
    // The host's own error text reaches the answer unchanged.
    EXPECT_EQ(Ask("screenshot /nowhere/x.png")["error"], "cannot write");
    EXPECT_FALSE(channel.quitRequested());
    EXPECT_EQ(Ask("quit")["ok"], true);
    EXPECT_TRUE(host.quit);
    EXPECT_TRUE(channel.quitRequested());
}

TEST_F(ControlChannelTest, SoundsReportsEachEffectOnceWithItsIdOrFileName) {
    platform::Audio& audio = platform::Audio::Get();
    const platform::AudioClip pop = audio.LoadClip("Sounds/BalloonPop");
    audio.Play(pop, 1.0f, false, "BalloonPop2");
    audio.Play(pop, 1.0f, false, ""); // played without an id: named by its file
    audio.PlayMusic(audio.LoadClip("Music/Music", true), 0.4f, true, "Music");
    const auto first = Ask("sounds");
    // No frame runs between the plays and the question, so both times are 0. The music is not
    // listed among the effects.
    EXPECT_EQ(first["played"], nlohmann::json::parse(R"([{"id":"BalloonPop2","t":0.0},{"id":"BalloonPop","t":0.0}])"));
    // 0.4f widened to a double is not equal to 0.4, so this holds only because the volume is
    // rounded for the answer.
    EXPECT_EQ(first["music"], nlohmann::json::parse(R"({"playing":true,"volume":0.4})"));
    EXPECT_TRUE(Ask("sounds")["played"].empty());
    audio.StopMusic();
    EXPECT_EQ(Ask("sounds")["music"]["playing"], false);
}

// A long session keeps only the newest journal lines; `sounds` still reports each new one once.
TEST_F(ControlChannelTest, TheSoundJournalKeepsTheNewestLinesAndSoundsFollowsIt) {
    platform::Audio& audio = platform::Audio::Get();
    const platform::AudioClip pop = audio.LoadClip("Sounds/BalloonPop");
    const std::size_t cap = platform::Audio::kMaxJournal;
    // Ten more than the journal holds, so Pop0 to Pop9 give way and Pop10 becomes the oldest.
    for (std::size_t i = 0; i < cap + 10; ++i) audio.Play(pop, 1.0f, false, "Pop" + std::to_string(i));
    EXPECT_EQ(audio.Journal().size(), cap);
    EXPECT_EQ(audio.Journal().front().label, "Pop10");
    const auto all = Ask("sounds")["played"];
    ASSERT_EQ(all.size(), cap); // the ten that gave way are gone, not reported twice
    EXPECT_EQ(all.back()["id"], "Pop" + std::to_string(cap + 9));
    // The journal is already full, so its length does not change with these three. A reading place
    // kept as a bare index into it would find nothing new.
    for (int i = 0; i < 3; ++i) audio.Play(pop, 1.0f, false, "Late" + std::to_string(i));
    const auto late = Ask("sounds")["played"];
    ASSERT_EQ(late.size(), 3u);
    EXPECT_EQ(late[0]["id"], "Late0");
}

// Any bytes, including ones that are not UTF-8, get exactly one well-formed answer.
TEST_F(ControlChannelTest, LinesThatAreNotUtf8AnswerFailureAsJson) {
    // The byte 0xff never occurs in UTF-8, and 0xc3 needs a continuation byte that 0x28 is not.
    // The last line is built with its length, 9, because the zero byte inside would otherwise end
    // it after "frames".
    const std::vector<std::string> lines = {
        "\xff", "tap \xff 1", "key \xff", "down 0 1 \xff", "quit\xff", "\xc3\x28 1 2", std::string("frames\0 1", 9)};
    for (const std::string& line : lines) {
        std::string answer;
        // The JSON library throws by default when asked to write text that is not UTF-8, so an
        // answer that quoted the line as it came would throw here.
        ASSERT_NO_THROW(answer = channel.Execute(line));
        // With exceptions turned off, bad JSON comes back as a discarded value, so the failure can
        // print the answer itself.
        const auto json = nlohmann::json::parse(answer, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << answer;
        EXPECT_EQ(json["ok"], false) << answer;
    }
    EXPECT_FALSE(host.quit);
    EXPECT_EQ(host.frames, 0);
}

// A screenshot goes only to a new or regular file, under exactly the name asked for.
TEST_F(ControlChannelTest, ScreenshotRefusesPathsThatAreNotPlainFiles) {
    const auto fifo = world.dataFolder() / "pipe";
    // Opening a pipe for writing normally blocks until someone reads it, so a screenshot sent
    // there could hang the game.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto link = world.dataFolder() / "link.png";
    // The link's target does not exist, so a check that followed the link would take the path for
    // a new file.
    std::filesystem::create_symlink(world.dataFolder() / "target.png", link);
    // FakeHost would accept all of these, so each refusal must come from the channel before it
    // calls the host. The last path has a zero byte after "cut"; a C file call would stop there
    // and write to the shorter name.
    const std::vector<std::string> paths = {fifo.string(),
                                            world.dataFolder().string(),
                                            link.string(),
                                            "/dev/null",
                                            (world.dataFolder() / "a\xff.png").string(),
                                            (world.dataFolder() / "cut").string() + std::string("\0.png", 5)};
    for (const std::string& path : paths) {
        const auto answer = nlohmann::json::parse(channel.Execute("screenshot " + path), nullptr, false);
        ASSERT_FALSE(answer.is_discarded());
        EXPECT_EQ(answer["ok"], false) << path;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_FALSE(std::filesystem::exists(world.dataFolder() / "cut"));
}

} // namespace

TEST_F(ControlChannelTest, EventsAnswersTheEventsSinceTheLastCallWithParametersInOrder) {
    pellamo::Analytics::InitializeAnalytics();
    world.RunFrames(1);
    pellamo::Analytics::LogEvent("Start_Values", {{"AppVersion", "4.7.1 GP"}, {"SystemMemorySize", int64_t{2048}}});
    pellamo::Analytics::LogEvent("Errors", "UpdateDockScale()", "dockControls == null");
    // The raw text is compared because parsing into nlohmann::json sorts object keys and would
    // hide their order. Parameters are written as an array of pairs, which keeps theirs.
    const std::string answer = channel.Execute("events");
    // The raw string needs its J delimiter, since the expected text itself contains a closing
    // bracket followed by a quote. The number stays unquoted, while the version is a string.
    EXPECT_EQ(
        answer,
        R"J({"ok":true,"events":[{"name":"Start_Values","params":[["AppVersion","4.7.1 GP"],)J"
        R"J(["SystemMemorySize",2048]]},{"name":"Errors","params":[["UpdateDockScale()","dockControls == null"]]}]})J");
    EXPECT_EQ(channel.Execute("events"), R"({"ok":true,"events":[]})");
    EXPECT_EQ(Ask("events now")["ok"], false);
}
