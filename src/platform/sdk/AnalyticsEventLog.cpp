/*
 * Turns each record into one line of JSON on the calling thread and queues its write, which
 * appends the line and rotates the file by size. The path, running size and failure flag live in a
 * state object shared with the queued tasks, so a write still pending when the log is destroyed
 * keeps what it needs. After construction only those tasks use the state, so it has no lock.
 */
#include "platform/sdk/AnalyticsEventLog.h"

#include <ctime>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/io/FileIO.h"
#include "platform/io/FileWriteQueue.h"
#include "platform/io/Paths.h"

namespace platform {
namespace {
// ISO 8601 UTC with milliseconds, e.g. "2026-12-25T05:49:51.123Z".
std::string IsoTime(int64_t unixNanos) {
    // Milliseconds are cut, not rounded: 1999999999 ns gives second 1 and 1999 % 1000 = 999, so
    // the text ends in "01.999Z".
    const std::time_t secs = static_cast<std::time_t>(unixNanos / 1000000000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03dZ", buf, static_cast<int>((unixNanos / 1000000) % 1000));
    return out;
}
} // namespace

struct AnalyticsEventLog::FileState {
    std::string folder;
    std::string path;
    std::uintmax_t maxBytes = 0;
    std::uintmax_t size = 0;
    bool sized = false;
    bool failureLogged = false;

    // Makes room for `incoming` bytes: a full file becomes the older generation.
    void RotateIfFull(std::size_t incoming) {
        std::error_code ec;
        // The disk is asked once, at the first write, so a file left by an earlier run counts
        // towards the bound; later writes add to the number in memory.
        if (!sized) {
            size = FileIO::Exists(path) ? std::filesystem::file_size(path, ec) : 0;
            if (ec) size = 0;
            sized = true;
        }
        // An empty file is not rotated, so a line longer than the bound is still written. With
        // maxBytes 100 and size 90, 10 more bytes fit and 11 rotate.
        if (size == 0 || size + incoming <= maxBytes) return;
        std::filesystem::rename(path, Paths::Combine(folder, kOlderFileName), ec);
        if (ec) std::filesystem::remove(path, ec); // never let the file grow past its bound
        size = 0;
    }

    void Write(const std::string& text) {
        RotateIfFull(text.size());
        if (FileIO::Append(path, text)) {
            size += text.size();
            return;
        }
        if (!failureLogged) Log::Error("Analytics: cannot write the event file " + std::string(kFileName));
        failureLogged = true;
    }
};

AnalyticsEventLog::AnalyticsEventLog(std::string folder, std::uintmax_t maxBytes) {
    if (folder.empty()) return;
    path_ = Paths::Combine(folder, kFileName);
    file_ = std::make_shared<FileState>();
    file_->folder = std::move(folder);
    file_->path = path_;
    file_->maxBytes = maxBytes;
}

void AnalyticsEventLog::Append(const AnalyticsRecord& record) {
    if (!file_) return;
    nlohmann::ordered_json line;
    line["time"] = IsoTime(record.unixNanos);
    line["name"] = record.name;
    line["params"] = record.ParamsJson();
    // The replace handler writes U+FFFD for invalid UTF-8, where the default one would throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    FileWriteQueue::QueueTask([file = file_, text = std::move(text)] { file->Write(text); });
}

} // namespace platform
