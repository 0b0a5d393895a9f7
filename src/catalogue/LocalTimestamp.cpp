/*
 * Converts between moments and their ISO 8601 text. Writing shifts the UTC moment by its own
 * stored offset and splits the result into calendar fields. Reading checks the fixed-position date
 * and time, then the optional fraction, then the offset, which it subtracts to get back to UTC.
 * The machine's time zone is consulted only for a system clock moment or for text without an
 * offset.
 */
#include "catalogue/LocalTimestamp.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace pellamo {
namespace {

using namespace std::chrono;
using TimePoint = LocalTimestamp::TimePoint;
using Ticks = LocalTimestamp::Ticks;

// Asks for the offset in force at that very moment, so daylight saving is included; a moment the C
// library cannot convert counts as UTC.
int LocalOffsetAt(system_clock::time_point moment) {
    const std::time_t t = system_clock::to_time_t(moment);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

// Reads exactly `count` digits at `pos`; -1 when they are not all digits.
int Digits(std::string_view text, size_t pos, size_t count) {
    if (pos + count > text.size()) return -1;
    int value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool Expect(std::string_view text, size_t pos, char c) {
    return pos < text.size() && text[pos] == c;
}

// Reads the fraction after a '.' at `pos` into ticks; advances `pos` past it.
long long ReadFraction(std::string_view text, size_t& pos) {
    if (!Expect(text, pos, '.')) return 0;
    ++pos;
    long long ticks = 0;
    int digits = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, ++digits) {
        // Digits after the seventh are skipped, so a longer fraction is cut, not rounded.
        if (digits < 7) ticks = ticks * 10 + (text[pos] - '0');
    }
    // A point without digits is an error (-1), unlike a missing point, which gives 0 above.
    if (digits == 0) return -1;
    // Pads to seven digits: ".25" has given 25 so far, and five more zeros make 2500000 ticks, a
    // quarter of a second.
    for (; digits < 7; ++digits) ticks *= 10;
    return ticks;
}

// Reads "Z", "+hh:mm", "-hh:mm" or nothing; nothing gives `local` = true.
std::optional<int> ReadOffset(std::string_view text, size_t pos, bool& local) {
    local = pos == text.size();
    if (local) return 0;
    if (text[pos] == 'Z' && pos + 1 == text.size()) return 0;
    // The sign, two digits, colon and two digits must end the text exactly, so "+0100" and
    // trailing characters are refused.
    if ((text[pos] != '+' && text[pos] != '-') || pos + 6 != text.size() || !Expect(text, pos + 3, ':')) {
        return std::nullopt;
    }
    const int hours = Digits(text, pos + 1, 2), minutes = Digits(text, pos + 4, 2);
    if (hours < 0 || minutes < 0 || hours > 23 || minutes > 59) return std::nullopt;
    const int offset = (hours * 60 + minutes) * 60;
    // "-01:30" gives (1 * 60 + 30) * 60 = 5400, returned as -5400.
    return text[pos] == '-' ? -offset : offset;
}

} // namespace

LocalTimestamp LocalTimestamp::FromSystem(system_clock::time_point moment) {
    return LocalTimestamp{time_point_cast<Ticks>(moment), LocalOffsetAt(moment)};
}

LocalTimestamp LocalTimestamp::Now() {
    return FromSystem(system_clock::now());
}

std::string LocalTimestamp::ToIso() const {
    const TimePoint local = utc + seconds(offsetSeconds);
    // Rounding down rather than towards zero keeps the time of day non-negative for moments before
    // 1970.
    const auto day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss<Ticks> time{local - day};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    std::string result = text;
    long long fraction = time.subseconds().count();
    if (fraction != 0) {
        std::snprintf(text, sizeof text, ".%07lld", fraction);
        std::string digits = text;
        // ".2500000" becomes ".25"; the fraction is not zero here, so at least one digit stays
        // after the point.
        digits.erase(digits.find_last_not_of('0') + 1);
        result += digits;
    }
    // The sign is printed on its own, so the digits come from the absolute value: -5400 gives 90
    // minutes and "-01:30".
    const int offsetMinutes = std::abs(offsetSeconds) / 60;
    std::snprintf(text, sizeof text, "%c%02d:%02d", offsetSeconds < 0 ? '-' : '+', offsetMinutes / 60,
                  offsetMinutes % 60);
    return result + text;
}

std::optional<LocalTimestamp> LocalTimestamp::ParseIso(std::string_view text) {
    // Digits answers -1 past the end of the text, so all fields can be fetched before length and
    // separators are checked.
    const int y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
    const int h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
    if (y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || s < 0 || !Expect(text, 4, '-') || !Expect(text, 7, '-') ||
        !Expect(text, 10, 'T') || !Expect(text, 13, ':') || !Expect(text, 16, ':')) {
        return std::nullopt;
    }
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Second 60 is let through for leap seconds; the sum below carries it into the next minute.
    if (!date.ok() || h > 23 || mi > 59 || s > 60) return std::nullopt;
    size_t pos = 19;
    const long long fraction = ReadFraction(text, pos);
    if (fraction < 0) return std::nullopt;
    bool local = false;
    const auto offset = ReadOffset(text, pos, local);
    if (!offset) return std::nullopt;
    const TimePoint wall =
        TimePoint(sys_days(date).time_since_epoch()) + hours(h) + minutes(mi) + seconds(s) + Ticks(fraction);
    if (!local) return LocalTimestamp{wall - seconds(*offset), *offset};
    // No offset written: take this machine's offset near that wall time. The system clock counts
    // nanoseconds and holds only the years 1678-2261; a damaged year is asked about within them.
    const TimePoint earliest{sys_days(year{1900} / 1 / 1).time_since_epoch()};
    const TimePoint latest{sys_days(year{2200} / 1 / 1).time_since_epoch()};
    // Clamping affects only the moment asked about; the result keeps the year that was written.
    const int guess = LocalOffsetAt(time_point_cast<system_clock::duration>(std::clamp(wall, earliest, latest)));
    return LocalTimestamp{wall - seconds(guess), guess};
}

} // namespace pellamo
