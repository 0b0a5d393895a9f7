/*
 * Sends each line through one function, which under a single shared mutex echoes it to SDL's log
 * and then hands it to the one installed sink. A capture object installs itself as that sink and
 * files lines under a mutex of its own. The sink runs with the shared mutex held, so it must not
 * log or replace the sink itself: the mutex is not recursive.
 */
#include "platform/core/Log.h"

#include <SDL.h>

namespace platform {
namespace {
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
bool& Echo() {
    static bool echo = true;
    return echo;
}
} // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    CurrentSink() = std::move(sink);
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(SinkMutex());
    Echo() = echo;
}

void Log::Write(LogLevel level, std::string_view message) {
    // The copy supplies the terminating null that %s needs and a string_view does not promise.
    std::string line(message);
    std::lock_guard lock(SinkMutex());
    if (Echo()) {
        switch (level) {
        case LogLevel::Info: SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str()); break;
        case LogLevel::Warning: SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str()); break;
        case LogLevel::Error: SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str()); break;
        }
    }
    if (CurrentSink()) CurrentSink()(level, line);
}

LogCapture::LogCapture() {
    Log::SetSink([this](LogLevel level, const std::string& line) {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(level, line);
    });
}

LogCapture::~LogCapture() {
    // Taking the sink mutex waits out a Write in progress, so no line reaches lines_ after it is
    // gone. The slot is emptied, not restored, so captures must not overlap.
    Log::SetSink(nullptr);
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& [level, line] : lines_)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& entry : lines_) out.push_back(entry.second);
    return out;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

} // namespace platform
