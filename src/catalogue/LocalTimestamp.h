#pragma once
// LocalTimestamp: a moment with the local UTC offset it was taken in, written as ISO 8601 local
// date and time with up to seven fraction digits and the offset (2024-03-05T14:07:31.25+01:00).

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace pellamo {

class LocalTimestamp {
public:
    /// Ticks of 100 ns: the finest fraction the text form keeps.
    using Ticks = std::chrono::duration<long long, std::ratio<1, 10000000>>;
    using TimePoint = std::chrono::time_point<std::chrono::system_clock, Ticks>;

    /// The moment (UTC based).
    TimePoint utc{};
    /// Offset of local time from UTC at that moment, in seconds (east positive).
    int offsetSeconds = 0;

    /// The current moment with the machine's local offset.
    static LocalTimestamp Now();
    /// `moment` with the machine's local offset at that moment.
    static LocalTimestamp FromSystem(std::chrono::system_clock::time_point moment);
    /// The text form: local date and time, fraction without trailing zeros (no point when it is
    /// zero), then the offset as +hh:mm or -hh:mm.
    std::string ToIso() const;
    /// Reads the text form; "Z" means UTC and a missing offset means this machine's local time.
    /// None when the text is not such a date.
    static std::optional<LocalTimestamp> ParseIso(std::string_view text);

    /// Moments compare by time alone, whatever their offsets.
    friend bool operator<(const LocalTimestamp& a, const LocalTimestamp& b) { return a.utc < b.utc; }
    friend bool operator==(const LocalTimestamp& a, const LocalTimestamp& b) {
        return a.utc == b.utc && a.offsetSeconds == b.offsetSeconds;
    }
};

} // namespace pellamo
