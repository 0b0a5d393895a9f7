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
    pellamo::App app(std::move(*options));
    return app.Run();
}
