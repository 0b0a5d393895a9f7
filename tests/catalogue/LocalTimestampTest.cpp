// The date form of progress records.

#include <gtest/gtest.h>

#include <string>

#include "catalogue/LocalTimestamp.h"

namespace pellamo {
namespace {

TEST(LocalTimestampTest, WritesLocalTimeTrimmedFractionAndOffset) {
    struct Case {
        const char* text;
    };
    const Case cases[] = {{"2024-03-05T14:07:31.25+01:00"},
                          {"2024-03-05T14:07:31+01:00"},
                          {"1999-12-31T23:59:59.1234567-05:30"},
                          {"2024-02-29T00:00:00.0000001+00:00"}};
    for (const auto& c : cases) {
        const auto stamp = LocalTimestamp::ParseIso(c.text);
        ASSERT_TRUE(stamp) << c.text;
        EXPECT_EQ(stamp->ToIso(), c.text);
    }
    const auto a = LocalTimestamp::ParseIso("2024-03-05T14:07:31.25+01:00");
    const auto b = LocalTimestamp::ParseIso("2024-03-05T13:07:31.25Z");
    EXPECT_EQ(a->utc, b->utc);
    EXPECT_EQ(LocalTimestamp::ParseIso("2024-03-05T14:07:31.1234567891+01:00")->ToIso(),
              "2024-03-05T14:07:31.1234567+01:00");
}

TEST(LocalTimestampTest, RejectsWhatIsNotADate) {
    for (const char* text : {"", "yesterday", "2024-13-01T00:00:00Z", "2024-02-30T00:00:00Z", "2024-03-05 14:07:31Z",
                             "2024-03-05T14:07:31.+01:00", "2024-03-05T14:07:31+1:00", "2024-03-05T24:00:00Z"}) {
        EXPECT_FALSE(LocalTimestamp::ParseIso(text)) << text;
    }
}

// Found by fuzzing: a local time (no offset) in a year the system clock cannot hold overflowed
// while the machine's offset was looked up. Such a date still reads, with its wall time kept.
TEST(LocalTimestampTest, LocalTimesFarOutsideTheClockStillRead) {
    for (const char* text : {"0226-01-02T03:04:05.000", "9999-12-31T23:59:59", "1601-01-01T00:00:00"}) {
        const auto stamp = LocalTimestamp::ParseIso(text);
        ASSERT_TRUE(stamp) << text;
        EXPECT_EQ(stamp->ToIso().substr(0, 19), std::string(text).substr(0, 19)) << text;
        EXPECT_EQ(LocalTimestamp::ParseIso(stamp->ToIso()), stamp) << text;
    }
}

TEST(LocalTimestampTest, NowRoundTripsThroughItsText) {
    const auto now = LocalTimestamp::Now();
    EXPECT_EQ(LocalTimestamp::ParseIso(now.ToIso()), now);
}

} // namespace
} // namespace pellamo
