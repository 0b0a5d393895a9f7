// What of the passing time counts as play: the foreground only, and only within a minute of the
// last touch.
#include <gtest/gtest.h>

#include "board/PlayClock.h"

namespace {

using pellamo::PlayClock;

TEST(PlayClockTest, CountsTheFrameOnlyWhileInTheForegroundAndWithinAMinuteOfATouch) {
    struct Case {
        const char* what;
        // `now` is the end of the frame and `delta` its length, both in seconds, so the frame
        // spans `now - delta` to `now`.
        double touched, now, delta;
        bool paused;
        double counted;
    };
    // With a touch at 0 the minute ends at 60: a frame from 59.75 to 60.25 counts only its first
    // 0.25. A delta of exactly 1.0 is dropped whole, not cut down.
    const Case cases[] = {
        {"an ordinary frame", 0.0, 10.0, 0.016, false, 0.016},
        {"in the background", 0.0, 10.0, 0.016, true, 0.0},
        {"a gap of a second or more", 0.0, 10.0, 1.0, false, 0.0},
        {"the idle minute runs out inside the frame", 0.0, 60.25, 0.5, false, 0.25},
        {"after the idle minute", 0.0, 61.0, 0.5, false, 0.0},
        {"a touch starts the minute again", 100.0, 150.0, 0.5, false, 0.5},
        {"a frame of no length", 0.0, 10.0, 0.0, false, 0.0},
    };
    for (const Case& c : cases) {
        PlayClock clock;
        clock.Touched(c.touched);
        clock.SetPaused(c.paused);
        EXPECT_NEAR(clock.Count(c.now, c.delta), c.counted, 1e-12) << c.what;
    }
}

TEST(PlayClockTest, ComingBackFromTheBackgroundCountsAgain) {
    PlayClock clock;
    clock.Touched(0.0);
    clock.SetPaused(true);
    EXPECT_EQ(clock.Count(5.0, 0.1), 0.0);
    clock.SetPaused(false);
    EXPECT_NEAR(clock.Count(5.1, 0.1), 0.1, 1e-12);
    // Exactly 60 seconds after the touch is already idle. The touch at 0 still sets the limit, so
    // neither resuming nor counting a frame renews the minute.
    EXPECT_TRUE(clock.Idle(60.0));
    EXPECT_FALSE(clock.Idle(59.9));
}

} // namespace
