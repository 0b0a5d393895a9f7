#pragma once
// AnalyticsEventLog: the readable record of what the game reported, one JSON object per line in
// the data folder. When the file passes its size bound it becomes the single older generation
// (".1" before the extension) and a new file starts, so both together stay under twice the bound.

#include <cstdint>
#include <string>

#include "platform/sdk/AnalyticsRecord.h"

namespace platform {

class AnalyticsEventLog {
public:
    /// File name of the current generation inside the data folder.
    static constexpr const char* kFileName = "analytics.jsonl";
    /// File name of the older generation.
    static constexpr const char* kOlderFileName = "analytics.1.jsonl";

    /// Writes to `folder` (nothing when empty), rotating once the file reaches `maxBytes`.
    AnalyticsEventLog(std::string folder, std::uintmax_t maxBytes);

    /// Appends `record` as one line {"time","name","params"}; a write failure is logged once.
    void Append(const AnalyticsRecord& record);
    /// The current file's path ("" without a folder).
    const std::string& path() const { return path_; }

private:
    void RotateIfFull(std::size_t incoming);

    std::string folder_;
    std::string path_;
    std::uintmax_t maxBytes_;
    std::uintmax_t size_ = 0;
    bool sized_ = false;
    bool failureLogged_ = false;
};

} // namespace platform
