#pragma once
// SseParser: reads a Server-Sent-Events byte stream as it arrives (any split of the bytes gives
// the same events). Comment lines (":" keep-alives) and unknown fields are skipped; "id" sets the
// resume point even for an event without data; a line longer than kMaxLineBytes or an event
// larger than kMaxEventBytes marks the stream broken, so a hostile server cannot fill memory.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "services/online/OnlineEvent.h"

namespace pellamo {

class SseParser {
public:
    static constexpr std::size_t kMaxLineBytes = std::size_t{256} * 1024;
    static constexpr std::size_t kMaxEventBytes = std::size_t{1024} * 1024;

    /// Takes the next bytes; answers the events they completed, in order.
    std::vector<OnlineEvent> Feed(std::string_view bytes);
    /// The id of the last event seen ("" before any).
    const std::string& lastEventId() const { return lastId_; }
    /// True once a limit was passed; later bytes are ignored.
    bool broken() const { return broken_; }

private:
    void Line(std::string_view line, std::vector<OnlineEvent>& out);

    std::string partial_;
    OnlineEvent event_;
    bool hasData_ = false;
    std::string lastId_;
    bool broken_ = false;
    bool skipLf_ = false;
};

} // namespace pellamo
