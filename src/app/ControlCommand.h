#pragma once
// ControlCommand: one line of the automation channel, parsed and checked. Coordinates are window
// pixels with the origin at the top-left (as in screenshots).

#include <optional>
#include <string>
#include <string_view>

namespace pellamo {

struct ControlCommand {
    enum class Kind {
        Frames,
        Wait,
        State,
        Down,
        Move,
        Up,
        Drag,
        Tap,
        Key,
        Wheel,
        Screenshot,
        Quit,
        Sounds,
        Events,
        Pinch,
        DoubleTap,
        Today,
        Drop,
        FrameTime,
        Memory,
        AdFill,
        App,
        Coop,
        Link,
        Sync,
        Daily
    };

    Kind kind = Kind::State;
    int count = 0;        ///< frames N, frametime N; drag's N
    double seconds = 0.0; ///< wait S
    int pointerId = -1;   ///< down/move/up: -1 the mouse, 0.. touches
    float x = 0, y = 0;   ///< the point (drag: the start)
    float x1 = 0, y1 = 0; ///< drag: the end
    float dy = 0;         ///< wheel: the vertical amount
    float scale = 1;      ///< pinch: how much the fingers' distance grows (0.5 halves it)
    std::string text;     ///< key name ("back"), screenshot or dropped file path, today's date (YYYY-MM-DD),
                          ///< adfill's "on" or "off", app's "background" or "foreground",
                          ///< coop's "create", "leave" or "join CODE",
                          ///< link's "code" or "enter CODE", daily's "start", "finish" or "board"

    /// Largest frame count one command may ask for.
    static constexpr int kMaxFrames = 1000000;
    /// Largest frame count `frametime` times (it keeps one timing per frame).
    static constexpr int kMaxTimedFrames = 100000;
    /// Longest wait one command may ask for, in seconds of game time.
    static constexpr double kMaxWait = 3600.0;

    /// Parses one line. Unknown commands, missing, extra or malformed arguments answer nothing
    /// with `error` saying why.
    static std::optional<ControlCommand> Parse(std::string_view line, std::string& error);
};

} // namespace pellamo
