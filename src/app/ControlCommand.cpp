/*
 * Turns one line of automation text into a checked ControlCommand, or into a message saying why it
 * can't be one. The line is split into words, the first word picks a row of a table, and the word
 * count is tested against that row before the readers index into the words. Values are
 * range-checked here because ControlChannel::Run acts on several of them without testing again.
 * Commands whose argument may hold spaces take the rest of the line as it stands, and coop is
 * matched ahead of the table. No state is kept between calls.
 */
#include "app/ControlCommand.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <vector>

#include "platform/io/WallClock.h"

namespace pellamo {
namespace {
using Kind = ControlCommand::Kind;

// Splits on any run of whitespace, so a trailing "\r\n" or doubled spaces never yield an empty
// word.
std::vector<std::string> Words(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::optional<double> Number(const std::string& word) {
    // strtod sets errno on a range error but never clears it, so a stale value would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    // The end check refuses "12px", and isfinite refuses "inf" and "nan", which strtod itself
    // accepts.
    if (word.empty() || *end != '\0' || errno != 0 || !std::isfinite(v)) return std::nullopt;
    // Points are floats: a number beyond their range would turn into infinity on the way.
    if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return v;
}

std::optional<int> Whole(const std::string& word) {
    const auto v = Number(word);
    // Judged by value, not spelling: "5.0" and "1e3" pass, "1.5" doesn't. The 2e9 bound lies
    // inside a 32-bit int, so the cast below can't overflow.
    if (!v || *v != std::floor(*v) || std::fabs(*v) > 2e9) return std::nullopt;
    return static_cast<int>(*v);
}

struct Shape {
    const char* name;
    Kind kind;
    // ReadOne and ReadNumbers index the words unchecked, so this count must cover the highest
    // index they use for the kind.
    int args; ///< -1: the rest of the line as one text
};

constexpr Shape kShapes[] = {
    {"frames", Kind::Frames, 1},
    {"wait", Kind::Wait, 1},
    {"state", Kind::State, 0},
    {"down", Kind::Down, 3},
    {"move", Kind::Move, 3},
    {"up", Kind::Up, 3},
    {"drag", Kind::Drag, 5},
    {"tap", Kind::Tap, 2},
    {"key", Kind::Key, 1},
    {"wheel", Kind::Wheel, 3},
    {"screenshot", Kind::Screenshot, -1},
    {"quit", Kind::Quit, 0},
    {"sounds", Kind::Sounds, 0},
    {"events", Kind::Events, 0},
    {"pinch", Kind::Pinch, 4},
    {"doubletap", Kind::DoubleTap, 2},
    {"today", Kind::Today, 1},
    {"drop", Kind::Drop, -1},
    {"frametime", Kind::FrameTime, 1},
    {"memory", Kind::Memory, 0},
    {"adfill", Kind::AdFill, 1},
    {"app", Kind::App, 1},
    {"link", Kind::Link, -1},
    {"sync", Kind::Sync, 0},
    {"daily", Kind::Daily, 1},
};

// Reads the numbers of the pointer-like commands; false with `error` on a bad one.
bool ReadNumbers(const std::vector<std::string>& w, ControlCommand& c, std::string& error) {
    // Holds the arguments without the command name, so v[i] comes from w[i + 1]: drag's frame
    // count is both v[4] and w[5].
    std::vector<double> v;
    for (std::size_t i = 1; i < w.size(); ++i) {
        const auto n = Number(w[i]);
        if (!n) {
            error = "not a number: \"" + w[i] + "\"";
            return false;
        }
        v.push_back(*n);
    }
    auto f = [&](std::size_t i) { return static_cast<float>(v[i]); };
    switch (c.kind) {
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
        if (!Whole(w[1]) || v[0] < -1 || v[0] > 31) {
            error = "pointer id must be -1 (mouse) or a touch number 0..31";
            return false;
        }
        c.pointerId = static_cast<int>(v[0]), c.x = f(1), c.y = f(2);
        return true;
    case Kind::Drag:
        // "drag 10 20 110 20 4" presses at x 10, moves through 35, 60, 85 and 110, then releases
        // there.
        if (!Whole(w[5]) || v[4] < 1 || v[4] > 100000) {
            error = "drag needs a whole number of frames from 1 to 100000";
            return false;
        }
        c.x = f(0), c.y = f(1), c.x1 = f(2), c.y1 = f(3), c.count = static_cast<int>(v[4]);
        return true;
    case Kind::Tap:
    case Kind::DoubleTap: c.x = f(0), c.y = f(1); return true;
    case Kind::Pinch:
        // The touches start 100 px either side of the centre and end at 100 times the scale, so 2
        // ends at 200 px. At 0 they would meet, and below it they would swap sides.
        if (v[2] <= 0 || v[2] > 100) {
            error = "pinch needs a scale above 0 and at most 100";
            return false;
        }
        // ControlChannel::Pinch divides by the count even for its first touch, where a count of 0
        // would give 0/0.
        if (!Whole(w[4]) || v[3] < 1 || v[3] > 100000) {
            error = "pinch needs a whole number of frames from 1 to 100000";
            return false;
        }
        c.x = f(0), c.y = f(1), c.scale = f(2), c.count = static_cast<int>(v[3]);
        return true;
    case Kind::Wheel: c.x = f(0), c.y = f(1), c.dy = f(2); return true;
    default: return true;
    }
}

// Reads the arguments of a command whose word count already matched. Kinds without a case here go
// on to ReadNumbers, which also accepts commands with no arguments.
bool ReadOne(const std::vector<std::string>& w, ControlCommand& c, std::string& error) {
    switch (c.kind) {
    case Kind::Frames: {
        const auto n = Whole(w[1]);
        if (!n || *n < 0 || *n > ControlCommand::kMaxFrames) {
            error = "frames needs a whole number from 0 to 1000000";
            return false;
        }
        c.count = *n;
        return true;
    }
    case Kind::FrameTime: {
        const auto n = Whole(w[1]);
        // Unlike frames, 0 is refused: ControlChannel::FrameTime takes a mean and percentiles,
        // which need at least one sample.
        if (!n || *n < 1 || *n > ControlCommand::kMaxTimedFrames) {
            error = "frametime needs a whole number from 1 to 100000";
            return false;
        }
        c.count = *n;
        return true;
    }
    case Kind::Wait: {
        const auto s = Number(w[1]);
        if (!s || *s < 0 || *s > ControlCommand::kMaxWait) {
            error = "wait needs seconds from 0 to 3600";
            return false;
        }
        c.seconds = *s;
        return true;
    }
    case Kind::Key:
        if (w[1] != "back" && w[1] != "left" && w[1] != "right" && w[1] != "up" && w[1] != "down" && w[1] != "enter" &&
            w[1] != "space") {
            error = "unknown key \"" + w[1] + "\" (known: back left right up down enter space)";
            return false;
        }
        c.text = w[1];
        return true;
    case Kind::Today:
        // Run parses this text again and dereferences the result unchecked, so only a date that
        // parses may pass.
        if (!platform::WallClock::ParseDate(w[1])) {
            error = "today needs a date YYYY-MM-DD, not \"" + w[1] + "\"";
            return false;
        }
        c.text = w[1];
        return true;
    case Kind::Daily:
        if (w[1] != "start" && w[1] != "finish" && w[1] != "board") {
            error = "daily needs start, finish or board, not \"" + w[1] + "\"";
            return false;
        }
        c.text = w[1];
        return true;
    case Kind::AdFill:
        if (w[1] != "on" && w[1] != "off") {
            error = "adfill needs on or off, not \"" + w[1] + "\"";
            return false;
        }
        c.text = w[1];
        return true;
    case Kind::App:
        // Run only compares with "background", so without this test a misspelt word would count as
        // foreground.
        if (w[1] != "background" && w[1] != "foreground") {
            error = "app needs background or foreground, not \"" + w[1] + "\"";
            return false;
        }
        c.text = w[1];
        return true;
    default: return ReadNumbers(w, c, error);
    }
}
} // namespace

std::optional<ControlCommand> ControlCommand::Parse(std::string_view line, std::string& error) {
    const auto words = Words(line);
    if (words.empty()) {
        error = "empty command";
        return std::nullopt;
    }
    // The number of words varies (two for create and leave, three for join), which a table row
    // can't express.
    if (words[0] == "coop") {
        const bool join = words.size() == 3 && words[1] == "join";
        if (!join && (words.size() != 2 || (words[1] != "create" && words[1] != "leave"))) {
            error = "coop needs create, leave or join CODE";
            return std::nullopt;
        }
        ControlCommand c;
        c.kind = Kind::Coop;
        // ControlChannel::Coop cuts the first five characters off to get the code, so the "join "
        // prefix must keep that length.
        c.text = join ? "join " + words[2] : words[1];
        return c;
    }
    for (const Shape& shape : kShapes) {
        if (words[0] != shape.name) continue;
        ControlCommand c;
        c.kind = shape.kind;
        if (shape.args < 0) {
            // The path is the rest of the line, so it may hold spaces.
            const auto start = line.find(shape.name) + std::string_view(shape.name).size();
            // For "drop  /a b.png " the name ends at 4, first is 6 and last is 13, giving "/a
            // b.png" with its inner space kept.
            const auto first = line.find_first_not_of(" \t", start);
            const auto last = line.find_last_not_of(" \t\r\n");
            // A bare "drop" finds no first character. In "drop \r\n" the search stops at the '\r',
            // but last is still the 'p', which lies before it.
            if (first == std::string_view::npos || last < first) {
                error = std::string(shape.name) + " needs a file path";
                return std::nullopt;
            }
            c.text = std::string(line.substr(first, last - first + 1));
            return c;
        }
        if (static_cast<int>(words.size()) - 1 != shape.args) {
            error = std::string(shape.name) + " takes " + std::to_string(shape.args) + " argument(s), got " +
                    std::to_string(words.size() - 1);
            return std::nullopt;
        }
        if (!ReadOne(words, c, error)) return std::nullopt;
        return c;
    }
    error = "unknown command \"" + words[0] + "\"";
    return std::nullopt;
}

} // namespace pellamo
