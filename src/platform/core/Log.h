#pragma once
// Log: the game's one logging entry. Lines go to the platform log (SDL_Log) at information,
// warning or error level; tests install a capturing sink to read them back.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    /// A sink receives every line after it is written to the platform log; null removes it.
    using Sink = std::function<void(LogLevel, const std::string&)>;

    /// Writes an information line. Safe from any thread.
    static void Info(std::string_view message);
    /// Writes a warning line. Safe from any thread.
    static void Warning(std::string_view message);
    /// Writes an error line. Safe from any thread.
    static void Error(std::string_view message);

    /// Installs (or with null, removes) the one extra sink; used by tests to capture lines.
    static void SetSink(Sink sink);
    /// When false, lines are not echoed to the platform log (the sink still sees them).
    static void SetEcho(bool echo);

private:
    static void Write(LogLevel level, std::string_view message);
};

/// Captures every log line while alive; tests read `lines` or ask `Contains`.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// True when any captured line contains `text`.
    bool Contains(std::string_view text) const;
    /// Number of captured lines that contain `text`.
    int Count(std::string_view text) const;
    /// All captured lines so far, in order.
    std::vector<std::string> Lines() const;
    /// Forgets the lines captured so far.
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

} // namespace platform
