/*
 * Writes one labelled line per call to stderr, under a shared mutex so that lines from threads
 * logging at once do not mix.
 */
#include "core/Log.h"

#include <cstdio>
#include <mutex>

namespace pellamo::server {
namespace {
std::mutex logMutex;

void Write(const char* level, const std::string& line) {
    std::lock_guard<std::mutex> lock(logMutex);
    std::fprintf(stderr, "[server] %s %s\n", level, line.c_str());
}
} // namespace

void LogInfo(const std::string& line) {
    Write("info", line);
}

void LogError(const std::string& line) {
    Write("error", line);
}

} // namespace pellamo::server
