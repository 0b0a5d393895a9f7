#pragma once
// AnalyticsEventLog: the readable record of what the game reported, one JSON object per line in
// the data folder. When the file passes its size bound it becomes the single older generation
// (".1" before the extension) and a new file starts, so both together stay under twice the bound.
// The lines are made on the main thread and appended by the background file writer
// (FileWriteQueue), in order, so a slow disk or a FIFO in the file's place never holds a frame.

#include <cstdint>
#include <memory>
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

    /// Queues `record` to be appended as one line {"time","name","params"}; returns at once. A
    /// write failure (a full disk, something other than a regular file there) is logged once.
    void Append(const AnalyticsRecord& record);
    /// The current file's path ("" without a folder).
    const std::string& path() const { return path_; }

    /// The file as the writer thread sees it; only that thread touches it after construction.
    struct FileState;

private:
    std::string path_;
    std::shared_ptr<FileState> file_;
};

} // namespace platform
