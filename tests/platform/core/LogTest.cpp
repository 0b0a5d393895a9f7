/*
 * Checks that a LogCapture records messages of all three levels while it exists, matches text
 * literally, punctuation included, and can be emptied by Clear.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"

using platform::Log;
using platform::LogCapture;

TEST(LogTest, CaptureSeesEveryLevelAndStopsWhenGone) {
    {
        LogCapture capture;
        Log::Info("* RS:> hello");
        Log::Warning("second line");
        Log::Error("### third");
        EXPECT_TRUE(capture.Contains("* RS:> "));
        EXPECT_EQ(capture.Count("line"), 1);
        EXPECT_EQ(capture.Lines().size(), 3u);
        capture.Clear();
        EXPECT_FALSE(capture.Contains("hello"));
    }
    Log::Info("after capture"); // must not touch the destroyed capture
}
