#include "app/ControlChannel.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <cmath>
#include <numeric>
#include <vector>

#include "app/SoundsDump.h"
#include "app/StateDump.h"
#include "menus/CoopFlow.h"
#include "menus/OwnPhotoImporter.h"
#include "scenes/CoopDialogs.h"
#include "services/online/CoopRoom.h"
#include "platform/input/FileDrop.h"
#include "platform/sdk/Toast.h"
#include "platform/io/WallClock.h"
#include "platform/core/Engine.h"
#include "platform/core/MemoryUse.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/io/FileIO.h"
#include "platform/sdk/AnalyticsSink.h"
#include "services/HouseAdProvider.h"
#include "services/online/OnlineClient.h"
#include "sync/DailyCompared.h"
#include "sync/OnlineSync.h"

namespace pellamo {
namespace {
using Kind = ControlCommand::Kind;
constexpr int kMaxWaitFrames = 60 * 3600 * 4;
// Longest real time a link or sync may take (a few requests per document).
constexpr double kOnlineWaitSeconds = 30.0;
// Longest real time a dropped photo may take to prepare (a 50 MB picture takes a few seconds).
constexpr double kDropWaitSeconds = 30.0;
// Photos queued behind one another, at most, before a drop gives up waiting.
constexpr int kMaxDropRounds = 64;
// Longest real time a co-op room may take to open.
constexpr double kCoopWaitSeconds = 10.0;

bool IsValidUtf8(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}
} // namespace

nlohmann::ordered_json ControlChannel::Failure(const std::string& message) {
    return {{"ok", false}, {"error", message}};
}

// Answers quote what the line held, which may be any bytes: bad UTF-8 is replaced, never thrown.
std::string ControlChannel::Serialise(const nlohmann::ordered_json& answer) {
    return answer.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string ControlChannel::Execute(std::string_view line) {
    try {
        std::string error;
        const auto command = ControlCommand::Parse(line, error);
        if (!command) return Serialise(Failure(error));
        return Serialise(Run(*command));
    } catch (const std::exception& e) {
        return Serialise(Failure(std::string("command failed: ") + e.what()));
    } catch (...) {
        return Serialise(Failure("command failed"));
    }
}

nlohmann::ordered_json ControlChannel::FrameAnswer() const {
    const double time = platform::Time::time(); // includes the last frame's step
    return {{"ok", true}, {"frame", platform::Time::frameCount()}, {"time", std::round(time * 1e6) / 1e6}};
}

nlohmann::ordered_json ControlChannel::Run(const ControlCommand& c) {
    switch (c.kind) {
    case Kind::Frames: host_->RunFrames(c.count); return FrameAnswer();
    case Kind::Wait: return Wait(c.seconds);
    case Kind::State: return StateDump::Build();
    case Kind::Down: Pointer(c.pointerId, ControlPointerPhase::Down, {c.x, c.y}); return FrameAnswer();
    case Kind::Move: Pointer(c.pointerId, ControlPointerPhase::Move, {c.x, c.y}); return FrameAnswer();
    case Kind::Up: Pointer(c.pointerId, ControlPointerPhase::Up, {c.x, c.y}); return FrameAnswer();
    case Kind::Drag: Drag(c); return FrameAnswer();
    case Kind::Tap:
        Pointer(-1, ControlPointerPhase::Down, {c.x, c.y});
        Pointer(-1, ControlPointerPhase::Up, {c.x, c.y});
        return FrameAnswer();
    case Kind::Key:
        host_->InjectNamedKey(c.text);
        host_->RunFrames(1);
        return FrameAnswer();
    case Kind::Wheel:
        host_->InjectWheel({c.x, c.y}, c.dy);
        host_->RunFrames(1);
        return FrameAnswer();
    case Kind::Screenshot: return Screenshot(c.text);
    case Kind::Sounds: return SoundsDump::Build(soundsCursor_);
    case Kind::Quit:
        quit_ = true;
        host_->Quit();
        return {{"ok", true}, {"quit", true}};
    case Kind::Events: return EventsAnswer();
    case Kind::Pinch: Pinch(c); return FrameAnswer();
    case Kind::Drop: return Drop(c.text);
    case Kind::FrameTime: return FrameTime(c.count);
    case Kind::Memory: return MemoryAnswer();
    case Kind::DoubleTap:
        for (int i = 0; i < 2; ++i) {
            Pointer(0, ControlPointerPhase::Down, {c.x, c.y});
            Pointer(0, ControlPointerPhase::Up, {c.x, c.y});
        }
        return FrameAnswer();
    case Kind::Today:
        // From now on the game takes this date for today (at noon), as tests pin the clock.
        platform::WallClock::SetForTests(*platform::WallClock::ParseDate(c.text));
        return {{"ok", true}, {"today", c.text}};
    case Kind::Link: return Link(c.text);
    case Kind::Sync: return SyncAnswer();
    case Kind::Daily: return Daily(c.text);
    case Kind::Coop: return Coop(c.text);
    case Kind::AdFill: {
        // The house adverts' network fills every load again (on) or answers no fill (off).
        HouseAdProvider::Behaviour behaviour = HouseAdProvider::behaviour();
        behaviour.fillFailure = c.text == "off";
        HouseAdProvider::SetBehaviour(behaviour);
        return {{"ok", true}, {"adfill", c.text == "on"}};
    }
    case Kind::App: {
        // What a phone tells the app when the player switches away and back.
        platform::Engine::Get().SendApplicationPause(c.text == "background");
        host_->RunFrames(1);
        nlohmann::ordered_json answer = FrameAnswer();
        answer["app"] = c.text;
        return answer;
    }
    }
    return Failure("unhandled command");
}

// The frames' own work, read from the engine, so the wait for the next frame (vsync, the
// browser's next animation frame) is left out; "update_ms" is the frame without its drawing.
nlohmann::ordered_json ControlChannel::FrameTime(int frames) {
    std::vector<double> whole, update;
    whole.reserve(static_cast<std::size_t>(frames));
    update.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        host_->RunFrames(1);
        const platform::FrameTiming& t = platform::Engine::Get().lastFrameTiming();
        whole.push_back(t.seconds * 1000.0);
        update.push_back((t.seconds - t.renderSeconds) * 1000.0);
    }
    const auto summary = [](std::vector<double>& ms) {
        std::sort(ms.begin(), ms.end());
        const auto at = [&](double q) { return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))]; };
        const auto round = [](double v) { return std::round(v * 1000.0) / 1000.0; };
        const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
        return nlohmann::ordered_json{
            {"mean", round(mean)}, {"median", round(at(0.5))}, {"p99", round(at(0.99))}, {"max", round(ms.back())}};
    };
    nlohmann::ordered_json answer = FrameAnswer();
    answer["frames"] = frames;
    answer["frame_ms"] = summary(whole);
    answer["update_ms"] = summary(update);
    return answer;
}

nlohmann::ordered_json ControlChannel::MemoryAnswer() {
    const platform::MemoryUse use = platform::MemoryUse::Now();
    const auto kib = [](long long v) { return v < 0 ? nlohmann::ordered_json() : nlohmann::ordered_json(v); };
    return {{"ok", true}, {"resident_kib", kib(use.residentKib)}, {"heap_kib", kib(use.heapKib)}};
}

nlohmann::ordered_json ControlChannel::EventsAnswer() {
    auto events = nlohmann::ordered_json::array();
    for (const auto& record : platform::AnalyticsSink::TakeRecent()) events.push_back(record.ToJson());
    return {{"ok", true}, {"events", events}};
}

nlohmann::ordered_json ControlChannel::Wait(double seconds) {
    if (seconds > 0 && platform::Time::timeScale() <= 0.0f) return Failure("game time is paused (time scale 0)");
    const double target = platform::Time::time() + seconds;
    for (int frames = 0; platform::Time::time() < target - 1e-9; ++frames) {
        if (frames >= kMaxWaitFrames) return Failure("game time did not advance");
        host_->RunFrames(1);
    }
    return FrameAnswer();
}

void ControlChannel::Pointer(int id, ControlPointerPhase phase, platform::Vector2 at) {
    host_->InjectPointer(id, phase, at);
    host_->RunFrames(1);
}

// Press, move in N frames, release: one pointer (the mouse).
void ControlChannel::Drag(const ControlCommand& c) {
    const platform::Vector2 from{c.x, c.y}, to{c.x1, c.y1};
    Pointer(-1, ControlPointerPhase::Down, from);
    for (int i = 1; i <= c.count; ++i)
        Pointer(-1, ControlPointerPhase::Move, platform::Vector2::Lerp(from, to, static_cast<float>(i) / c.count));
    Pointer(-1, ControlPointerPhase::Up, to);
}

// Two touches on a horizontal line through the centre, spreading from 200 px apart to SCALE
// times that over N frames, then lifted.
void ControlChannel::Pinch(const ControlCommand& c) {
    const platform::Vector2 centre{c.x, c.y};
    constexpr float kStartHalf = 100.0f;
    auto place = [&](int frame) {
        const float half = kStartHalf * (1.0f + (c.scale - 1.0f) * static_cast<float>(frame) / c.count);
        return platform::Vector2{half, 0.0f};
    };
    host_->InjectPointer(0, ControlPointerPhase::Down, centre - place(0));
    host_->InjectPointer(1, ControlPointerPhase::Down, centre + place(0));
    host_->RunFrames(1);
    for (int i = 1; i <= c.count; ++i) {
        host_->InjectPointer(0, ControlPointerPhase::Move, centre - place(i));
        host_->InjectPointer(1, ControlPointerPhase::Move, centre + place(i));
        host_->RunFrames(1);
    }
    host_->InjectPointer(0, ControlPointerPhase::Up, centre - place(c.count));
    host_->InjectPointer(1, ControlPointerPhase::Up, centre + place(c.count));
    host_->RunFrames(1);
}

nlohmann::ordered_json ControlChannel::Coop(const std::string& what) {
    if (what == "leave") {
        CoopFlow::Leave();
        host_->RunFrames(1);
        return FrameAnswer();
    }
    if (what == "create") {
        platform::Node* button = nullptr;
        for (platform::Node* node : platform::Engine::Get().ActiveNodes())
            if (node->name() == "Play Together Button") button = node;
        if (!button) return Failure("coop create needs the difficulty screen of a shared picture, with a server set");
        PlayTogetherFrom(*button);
    } else {
        CoopFlow::Join(what.substr(5), nullptr);
    }
    // The server answers on the client's threads; frames carry the answer to the game.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kCoopWaitSeconds);
    while (CoopRoom::phase() == CoopRoom::Phase::Opening) {
        if (std::chrono::steady_clock::now() > until) return Failure("the game server did not answer");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        host_->RunFrames(1);
    }
    host_->RunFrames(1);
    if (!CoopRoom::InRoom()) return Failure("no room: " + platform::Toast::CurrentText());
    nlohmann::ordered_json answer = FrameAnswer();
    answer["code"] = CoopRoom::code();
    answer["players"] = CoopRoom::PlayersPresent();
    return answer;
}

// The photo is prepared on a worker thread; waiting for it in real time (not in frames) keeps a
// run the same every time: the result always lands on the frame after the wait.
nlohmann::ordered_json ControlChannel::Drop(const std::string& path) {
    if (path.find('\0') != std::string::npos) return Failure("drop path holds a NUL byte");
    if (!IsValidUtf8(path)) return Failure("drop path is not valid UTF-8");
    platform::FileDrop::Deliver(path);
    for (int round = 0; OwnPhotoImporter::IsBusy(); ++round) {
        if (round >= kMaxDropRounds || !OwnPhotoImporter::WaitForWorker(kDropWaitSeconds))
            return Failure("the dropped photo is still being prepared");
        host_->RunFrames(1);
    }
    nlohmann::ordered_json answer = FrameAnswer();
    answer["toast"] = platform::Toast::CurrentText();
    return answer;
}

bool ControlChannel::RunUntil(const std::function<bool()>& finished, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!finished()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        host_->RunFrames(1);
    }
    return true;
}

nlohmann::ordered_json ControlChannel::Link(const std::string& what) {
    if (!OnlineClient::Enabled()) return Failure("no server is configured (--online URL)");
    const bool enter = what.rfind("enter ", 0) == 0;
    if (what != "code" && !enter) return Failure("link needs \"code\" or \"enter CODE\"");
    bool finished = false;
    nlohmann::ordered_json answer = FrameAnswer();
    if (enter) {
        OnlineSync::EnterLinkCode(what.substr(6), [&](bool ok) {
            finished = true;
            answer["linked"] = ok;
        });
    } else {
        OnlineSync::RequestLinkCode([&](std::optional<std::string> code) {
            finished = true;
            answer["code"] = code ? nlohmann::ordered_json(*code) : nlohmann::ordered_json();
        });
    }
    // The code answers once the account holds this device's puzzles, as a player reading it out would.
    if (!RunUntil([&] { return finished && !OnlineSync::Busy(); }, kOnlineWaitSeconds))
        return Failure("the server did not answer in time");
    if (!enter && answer["code"].is_null()) return Failure("no link code: the server cannot be reached");
    if (enter && !answer["linked"].get<bool>()) return Failure("the link code was refused");
    answer["frame"] = platform::Time::frameCount();
    return answer;
}

nlohmann::ordered_json ControlChannel::Daily(const std::string& what) {
    if (!OnlineClient::Enabled()) return Failure("no server is configured (--online URL)");
    bool finished = false;
    std::string error;
    nlohmann::json board;
    if (what == "start") {
        DailyCompared::Start([&](const std::string& e) {
            finished = true;
            error = e;
        });
    } else {
        const auto got = [&](const nlohmann::json& b) {
            finished = true;
            board = b;
        };
        if (what == "finish") DailyCompared::Finish(got);
        else DailyCompared::Board(DailyCompared::Today(), got);
    }
    if (!RunUntil([&] { return finished; }, kOnlineWaitSeconds)) return Failure("the server did not answer in time");
    // The board's last ops may still be on their way (the room takes them one at a time, on
    // frames): the frames go on, as a player's game does, and the finish is asked again.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(kOnlineWaitSeconds);
    while (what == "finish" && board.is_object() && board.contains("error") &&
           board["error"].value("code", "") == "not_finished" && std::chrono::steady_clock::now() < giveUp) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
        RunUntil([&] { return std::chrono::steady_clock::now() > until; }, 1.0);
        finished = false;
        DailyCompared::Finish([&](const nlohmann::json& b) {
            finished = true;
            board = b;
        });
        if (!RunUntil([&] { return finished; }, kOnlineWaitSeconds))
            return Failure("the server did not answer in time");
    }
    if (!error.empty()) return Failure("the daily did not open: " + error);
    if (what != "start" && (!board.is_object() || board.contains("error")))
        return Failure("the server has no result for the daily" +
                       (board.is_object() ? ": " + board["error"].dump() : std::string()));
    nlohmann::ordered_json answer = FrameAnswer();
    if (what == "start") {
        // The board's scene loads once the room's snapshot is in.
        RunUntil([] { return platform::Engine::Get().sceneManager().ActiveSceneName() == "Scene Play"; }, 10.0);
        answer["scene"] = platform::Engine::Get().sceneManager().ActiveSceneName();
        return answer;
    }
    answer["board"] = board;
    if (board.contains("timeMs"))
        answer["share"] = DailyCompared::ShareText(board.value("date", ""), board["timeMs"].get<long long>());
    return answer;
}

nlohmann::ordered_json ControlChannel::SyncAnswer() {
    if (!OnlineSync::Linked()) return Failure("this device is not linked to an account");
    bool finished = false, synced = false;
    OnlineSync::SyncNow([&](bool ok) {
        finished = true;
        synced = ok;
    });
    if (!RunUntil([&] { return finished; }, kOnlineWaitSeconds)) return Failure("the sync did not finish in time");
    nlohmann::ordered_json answer = FrameAnswer();
    answer["synced"] = synced;
    answer["lastSync"] = OnlineClient::Describe()["lastSync"];
    return answer;
}

nlohmann::ordered_json ControlChannel::Screenshot(const std::string& path) {
    // The path reaches the file system as given: no cut-off names, no replaced devices or pipes.
    if (path.find('\0') != std::string::npos) return Failure("screenshot path holds a NUL byte");
    if (!IsValidUtf8(path)) return Failure("screenshot path is not valid UTF-8");
    if (!platform::FileIO::CanReplace(path))
        return Failure("screenshot path exists and is not a regular file: " + path);
    int width = 0, height = 0;
    std::string error;
    if (!host_->Screenshot(path, width, height, error)) return Failure(error);
    return {{"ok", true}, {"path", path}, {"size", {width, height}}};
}

} // namespace pellamo
