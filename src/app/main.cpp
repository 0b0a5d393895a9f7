// The game's entry point: parses the command line and runs the app.
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = pellamo::CommandLine::Parse(args, error);
    if (!options) {
        std::cerr << "pellamo-jigsaw: " << error << "\n" << pellamo::CommandLine::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << pellamo::CommandLine::Usage();
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // The page keeps the game running after main returns, so it must outlive this frame; its
    // saves live in /data, the folder the page keeps in the browser's storage.
    if (options->dataDir.empty()) options->dataDir = "/data";
    static auto* app = new pellamo::App(std::move(*options));
    return app->Run();
#else
    pellamo::App app(std::move(*options));
    return app.Run();
#endif
}
