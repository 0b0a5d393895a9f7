#pragma once
// CommandLine: the game's flags. A scene name of several words may arrive split (make passes
// `--scene "Scene Play"` on as two words), so the words after --scene are joined until the next
// flag.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/WallClock.h"
#include "platform/render/Window.h"
#include "shell/LangCode.h"

namespace pellamo {

/// What the command line asked for.
struct CommandLineOptions {
    bool control = false;    ///< read automation commands on stdin
    bool controlWeb = false; ///< the browser build: take automation commands from the page
    bool headless = false;   ///< offscreen video, no audio device, fixed 1/60 s step
    bool fullscreen = false;
    bool help = false;
    std::optional<uint32_t> seed;
    std::string dataDir;   ///< "" for the platform's own data folder
    std::string assetsDir; ///< "" for "assets" beside the executable
    std::optional<platform::WindowSize> window;
    std::string scene;                            ///< "" for the main menu
    std::optional<LangCode> language;             ///< shown this run without being stored; unset: the chosen one
    std::string remoteConfig;                     ///< remote settings address; "" for the stored setting
    std::string analyticsEndpoint;                ///< OTLP collector base address; "" for the stored setting
    std::optional<platform::LocalDateTime> today; ///< the local date this run takes for today
    std::string online;                           ///< the game server's address(es); "" for the stored setting
    std::string importFile;                       ///< a photo to make into a puzzle at start-up; "" for none
    /// "gpu", "software" or "auto"; "" for the default (software when headless, else auto).
    std::string renderer;
};

class CommandLine {
public:
    /// Parses `args` (without the program name). On a bad flag or value answers nothing and sets
    /// `error` to a one-line explanation.
    static std::optional<CommandLineOptions> Parse(const std::vector<std::string>& args, std::string& error);
    /// The --help text.
    static std::string Usage();
};

} // namespace pellamo
