#pragma once

#include <functional>
// ControlChannel: runs automation commands (one line in, one JSON line out) against the running
// game. It parses and checks each line first, so a bad line answers {"ok":false,...} and changes
// nothing. What it drives (frames, input injection, screenshots, quitting) comes from a
// ControlHost, so the channel is the same in the game and in tests.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/ControlCommand.h"
#include "platform/core/Geometry.h"

namespace pellamo {

/// The pointer phases the channel injects.
enum class ControlPointerPhase { Down, Move, Up };

/// What the channel drives; implemented by the app (and by test fakes).
class ControlHost {
public:
    virtual ~ControlHost() = default;
    /// Runs `n` frames of the game's frame loop.
    virtual void RunFrames(int n) = 0;
    /// Queues a pointer event at `screen` (window pixels, origin top-left) for the next frame.
    virtual void InjectPointer(int pointerId, ControlPointerPhase phase, platform::Vector2 screen) = 0;
    /// Queues a Back key press for the next frame.
    virtual void InjectBackKey() = 0;
    /// Queues a press of the key `name` (back, left, right, up, down, enter, space).
    virtual void InjectNamedKey(const std::string& name) {
        if (name == "back") InjectBackKey();
    }
    /// Queues a wheel movement of `dy` at `screen` for the next frame.
    virtual void InjectWheel(platform::Vector2 screen, float dy) = 0;
    /// Draws a frame and writes it to `path` as PNG; false with `error` on failure.
    virtual bool Screenshot(const std::string& path, int& width, int& height, std::string& error) = 0;
    /// Runs the app's quit path (components hear it, so the board saves); the app then exits 0.
    virtual void Quit() = 0;
};

class ControlChannel {
public:
    /// Drives `host`, which must outlive the channel.
    explicit ControlChannel(ControlHost& host) : host_(&host) {}

    /// Runs one command line and answers one JSON object (no line break).
    std::string Execute(std::string_view line);
    /// True once `quit` ran.
    bool quitRequested() const { return quit_; }

    /// {"ok":false,"error":message}.
    static nlohmann::ordered_json Failure(const std::string& message);
    /// One answer line; bytes that are not UTF-8 are replaced, so serialising never fails.
    static std::string Serialise(const nlohmann::ordered_json& answer);

private:
    nlohmann::ordered_json Run(const ControlCommand& c);
    nlohmann::ordered_json FrameAnswer() const;
    nlohmann::ordered_json Wait(double seconds);
    void Pointer(int id, ControlPointerPhase phase, platform::Vector2 at);
    void Drag(const ControlCommand& c);
    /// Two touches spreading (or closing) around a point.
    void Pinch(const ControlCommand& c);
    nlohmann::ordered_json Screenshot(const std::string& path);
    /// Drops the file on the window and runs frames until the photo import it starts has landed.
    nlohmann::ordered_json Drop(const std::string& path);
    /// Runs `frames` frames and answers how long their work took: mean, median, p99 and slowest, in ms.
    nlohmann::ordered_json FrameTime(int frames);
    /// {"ok":true,"events":[{"name","params":[[name,value]...]}...]}: the events since the last call.
    static nlohmann::ordered_json EventsAnswer();
    /// Shows this device's link code ("code") or links to another's ("enter CODE"), as the
    /// settings' cards do, waiting (in real time) for the server and the sync after it.
    nlohmann::ordered_json Link(const std::string& what);
    /// The compared daily: "start" opens today's daily room and its board, "finish" tells the
    /// server it is done and answers the leaderboard with the share text, "board" the leaderboard.
    nlohmann::ordered_json Daily(const std::string& what);
    /// Syncs with the account now and waits for it: {"ok", "synced", "lastSync"}.
    nlohmann::ordered_json SyncAnswer();
    /// Runs frames until `finished` or `seconds` of real time passed; false on time out.
    bool RunUntil(const std::function<bool()>& finished, double seconds);
    /// Opens, joins or leaves a co-op room as the player's taps would, and waits (in real time)
    /// for the server's answer.
    nlohmann::ordered_json Coop(const std::string& what);
    /// {"ok":true,"resident_kib":N,"heap_kib":M} (null where the system does not say).
    static nlohmann::ordered_json MemoryAnswer();

    ControlHost* host_;
    bool quit_ = false;
    std::size_t soundsCursor_ = 0; ///< journal lines already reported by `sounds`
};

} // namespace pellamo
