/*
 * Turns the argument words into a CommandLineOptions, or into one error message. Parse walks the
 * words with a single index that the Take helpers move forward, so a flag and the words it
 * consumes count as one step. Flags that need a value go on to ParseValueFlag, which converts and
 * checks the text. The shared error string carries the outcome: empty means go on, and the first
 * message ends the parse with no options returned.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "platform/sdk/HttpTransfer.h"
#include "services/online/OnlineSettings.h"

namespace pellamo {
namespace {
// Needs at least one character after the dashes, so a bare "--", "-h" or "-5" counts as an
// ordinary word and can be taken as a value.
bool IsFlag(const std::string& word) {
    return word.size() > 2 && word.compare(0, 2, "--") == 0;
}

// The whole text must be digits that fit 32 bits: "12x" stops before the end, "-1" has no valid
// start for an unsigned number, and 4294967296 is out of range, so all three give nullopt.
std::optional<uint32_t> ParseSeed(const std::string& text) {
    uint32_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// Takes the value word after `args[i]`; false when there is none.
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, std::string& value) {
    if (i + 1 >= args.size() || IsFlag(args[i + 1])) return false;
    // Leaves the index on the value, so the loop's own increment in Parse steps to the next flag.
    value = args[++i];
    return true;
}

// Joins the words after --scene up to the next flag.
std::string TakeWords(const std::vector<std::string>& args, std::size_t& i) {
    std::string joined;
    // For "--scene Main Menu --headless" this joins "Main Menu" and stops with the index on
    // "Menu". With no words the result is empty, which Parse reports.
    while (i + 1 < args.size() && !IsFlag(args[i + 1])) {
        if (!joined.empty()) joined += ' ';
        joined += args[++i];
    }
    return joined;
}

// Expects an empty error on entry, since the result is read from it. A value may be stored even
// when it is refused; Parse then drops the options.
bool ParseValueFlag(const std::string& flag, const std::string& value, CommandLineOptions& o, std::string& error) {
    if (flag == "--seed") {
        o.seed = ParseSeed(value);
        if (!o.seed) error = "--seed needs a whole number from 0 to 4294967295, not \"" + value + "\"";
    } else if (flag == "--data-dir") {
        o.dataDir = value;
    } else if (flag == "--assets") {
        o.assetsDir = value;
    } else if (flag == "--remote-config" || flag == "--analytics-endpoint") {
        (flag == "--remote-config" ? o.remoteConfig : o.analyticsEndpoint) = value;
        // Length is tested first, so an overlong address gets the message that names the limit.
        if (value.size() > platform::HttpAddress::kMaxLength)
            error = flag + " needs an address of at most " + std::to_string(platform::HttpAddress::kMaxLength) +
                    " characters";
        else if (!platform::HttpAddress::Parse(value)) error = flag + " needs an http:// or https:// address";
    } else if (flag == "--online") {
        o.online = value;
        std::string why;
        // The reason text alone decides here: an empty one means the value is accepted.
        OnlineSettings::Validate(value, why);
        if (!why.empty()) error = "--online: " + why;
    } else if (flag == "--window") {
        o.window = platform::Window::ParseSize(value);
        if (!o.window) error = "--window needs WIDTHxHEIGHT (for example 540x960), not \"" + value + "\"";
    } else if (flag == "--import") {
        o.importFile = value;
    } else if (flag == "--renderer") {
        o.renderer = value;
        // An explicit "auto" is not the same as no flag: in a headless run App picks the software
        // renderer only when this option is empty.
        if (value != "gpu" && value != "software" && value != "auto")
            error = "--renderer needs gpu, software or auto, not \"" + value + "\"";
    } else if (flag == "--lang") {
        o.language = ParseLangCode(value);
        if (!o.language) error = "--lang needs one of en ru de fr es pt ko, not \"" + value + "\"";
    } else if (flag == "--today") {
        o.today = platform::WallClock::ParseDate(value);
        if (!o.today) error = "--today needs a date YYYY-MM-DD (for example 2026-03-05), not \"" + value + "\"";
    }
    return error.empty();
}
} // namespace

// A repeated flag overwrites its earlier value, and no arguments at all give the defaults.
std::optional<CommandLineOptions> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLineOptions o;
    error.clear();
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Refers to the word itself, not the index, so messages still name the flag after the
        // index has moved on.
        const std::string& flag = args[i];
        if (flag == "--control") o.control = true;
        else if (flag == "--control-web") o.controlWeb = true;
        else if (flag == "--headless") o.headless = true;
        else if (flag == "--fullscreen") o.fullscreen = true;
        else if (flag == "--help" || flag == "-h") o.help = true;
        else if (flag == "--scene") {
            o.scene = TakeWords(args, i);
            if (o.scene.empty()) error = "--scene needs a scene name";
        } else if (flag == "--seed" || flag == "--data-dir" || flag == "--assets" || flag == "--window" ||
                   flag == "--lang" || flag == "--import" || flag == "--remote-config" ||
                   flag == "--analytics-endpoint" || flag == "--today" || flag == "--renderer" || flag == "--online") {
            std::string value;
            if (!TakeValue(args, i, value)) error = flag + " needs a value";
            else ParseValueFlag(flag, value, o, error);
        } else {
            // Stray words land here too: in "--seed 5 6" the 6 is refused.
            error = "unknown argument \"" + flag + "\" (try --help)";
        }
        if (!error.empty()) return std::nullopt;
    }
    return o;
}

std::string CommandLine::Usage() {
    return "Usage: pellamo-jigsaw [flags]\n"
           "  --control         read automation commands on standard input, answer JSON lines\n"
           "  --control-web     (browser build) take automation commands from the page\n"
           "  --headless        offscreen video, no audio device, fixed 1/60 s frames\n"
           "  --seed N          seed the random generator (reproducible runs)\n"
           "  --data-dir DIR    keep saves and settings in DIR\n"
           "  --assets DIR      read the game's data from DIR\n"
           "  --window WxH      window size in points (default 540x960)\n"
           "  --fullscreen      desktop fullscreen\n"
           "  --renderer KIND   gpu, software or auto (default: software when headless, else auto)\n"
           "  --scene NAME      first scene (default \"Main Menu\")\n"
           "  --lang CODE       show this language (en ru de fr es pt ko) without storing it\n"
           "  --today DATE      take DATE (YYYY-MM-DD) as today's local date (puzzle of the day)\n"
           "  --remote-config URL       fetch the remote settings (a JSON object) from URL\n"
           "  --analytics-endpoint URL  also send analytics to the OTLP/HTTP collector at URL\n"
           "  --online URL      play online through the game server at URL (https, or http on this\n"
           "                    machine); several copies may be listed, separated by commas\n"
           "  --import FILE     make the photo FILE (JPEG or PNG) into a puzzle, as dropping it does\n"
           "  --help            this text\n";
}

} // namespace pellamo
