/*
 * Appends each record as one JSON line, opening and closing the file every time. Before a write
 * the file may be rotated, judged by a byte count that is read from disk once and then kept in
 * memory. An empty folder leaves the path empty and turns appending off.
 */
#include "platform/sdk/AnalyticsEventLog.h"

#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/io/Paths.h"

namespace platform {
namespace {
// ISO 8601 UTC with milliseconds, e.g. "2026-12-25T05:49:51.123Z".
std::string IsoTime(int64_t unixNanos) {
    const std::time_t secs = static_cast<std::time_t>(unixNanos / 1000000000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    char out[48];
    // Milliseconds are cut, not rounded: 1234567890123 ns is 1234 s and 567 ms.
    std::snprintf(out, sizeof out, "%s.%03dZ", buf, static_cast<int>((unixNanos / 1000000) % 1000));
    return out;
}
} // namespace

AnalyticsEventLog::AnalyticsEventLog(std::string folder, std::uintmax_t maxBytes)
        : folder_(std::move(folder)), maxBytes_(maxBytes) {
    if (!folder_.empty()) path_ = Paths::Combine(folder_, kFileName);
}

void AnalyticsEventLog::RotateIfFull(std::size_t incoming) {
    std::error_code ec;
    if (!sized_) {
        size_ = std::filesystem::exists(path_, ec) ? std::filesystem::file_size(path_, ec) : 0;
        if (ec) size_ = 0;
        sized_ = true;
    }
    // With a bound of 1000 and 900 bytes written, 100 more still fit and 101 rotate. An empty file
    // takes a record of any length.
    if (size_ == 0 || size_ + incoming <= maxBytes_) return;
    std::filesystem::rename(path_, Paths::Combine(folder_, kOlderFileName), ec);
    if (ec) std::filesystem::remove(path_, ec); // never let the file grow past its bound
    size_ = 0;
}

void AnalyticsEventLog::Append(const AnalyticsRecord& record) {
    if (path_.empty()) return;
    nlohmann::ordered_json line;
    line["time"] = IsoTime(record.unixNanos);
    line["name"] = record.name;
    line["params"] = record.ParamsJson();
    // Invalid UTF-8 is replaced, since the default handler would throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    RotateIfFull(text.size());
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    out << text;
    // Flushing first makes buffered write errors show in the stream test below.
    out.flush();
    if (out) {
        size_ += text.size();
        return;
    }
    if (!failureLogged_) Log::Error("Analytics: cannot write the event file " + std::string(kFileName));
    failureLogged_ = true;
}

} // namespace platform
