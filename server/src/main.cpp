// pellamo-server: one stateless copy of the game server. Prints "server http://HOST:PORT" on
// stdout once it takes requests; SIGTERM / SIGINT stop it.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "core/Log.h"
#include "core/ServerApp.h"

namespace {

volatile std::sig_atomic_t stopAsked = 0;

void OnStopSignal(int) {
    stopAsked = 1;
}

} // namespace

int main(int argc, char** argv) {
    using namespace pellamo::server;
    std::signal(SIGPIPE, SIG_IGN);
    std::string error;
    std::optional<Config> config = ParseConfig(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!config) {
        std::fprintf(stderr, "pellamo-server: %s\n", error.c_str());
        return 2;
    }
    try {
        ServerApp app(*config);
        app.Prepare();
        std::signal(SIGTERM, OnStopSignal);
        std::signal(SIGINT, OnStopSignal);
        // The handler only sets a flag; stopping joins threads, which a handler may not.
        std::thread watcher([&app] {
            while (!stopAsked) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            app.Stop();
        });
        std::printf("server http://%s:%d\n", config->listen.c_str(), app.Port());
        std::fflush(stdout);
        app.Serve();
        stopAsked = 1;
        watcher.join();
    } catch (const std::exception& e) {
        LogError(std::string("cannot start: ") + e.what());
        return 1;
    }
    return 0;
}
