// The game's entry point: parses the command line and runs the engine.
#include "platform/core/Log.h"
#include "shell/GameInfo.h"

int main(int, char**) {
    platform::Log::Info(std::string(pellamo::kGameName) + " " + pellamo::GameVersionText() + ": no scene exists yet");
    return 0;
}
