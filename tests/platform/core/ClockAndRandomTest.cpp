/*
 * Steps the engine by chosen frame lengths to check the scaled and unscaled clocks, and uses such
 * frames to drain jobs posted to the main thread. Clock, generator and job queue are reached
 * through static calls, so the tests compare with readings taken first, reset, or seed before they
 * draw. The generator test needs no engine and runs without the world fixture.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "platform/core/MainThread.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "support/TestWorld.h"

using platform::Random;
using platform::Time;

TEST_F(WorldTest, DeltaTimeIsCappedAndScaledUnscaledIsNot) {
    struct Case {
        double step;
        float scale;
        float delta;
    };
    // The cap is applied before the scale: a step of 2.0 becomes 1/3, and at scale 0.5 that gives
    // 1/6. Scaling first would give 1.0, then 1/3. A negative step counts as zero.
    for (const Case c : {Case{1.0 / 60, 1.0f, 1.0f / 60}, Case{2.0, 1.0f, 1.0f / 3}, Case{2.0, 0.5f, 1.0f / 6},
                         Case{0.1, 0.0f, 0.0f}, Case{-1.0, 1.0f, 0.0f}}) {
        Time::SetTimeScale(c.scale);
        const double t0 = Time::time(), u0 = Time::unscaledTime(), r0 = Time::realtimeSinceStartup();
        world.engine().RunFrame(c.step);
        const double step = std::max(0.0, c.step);
        EXPECT_FLOAT_EQ(Time::deltaTime(), c.delta) << c.step << " x" << c.scale;
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), static_cast<float>(step));
        EXPECT_NEAR(Time::time() - t0, c.delta, 1e-6);
        EXPECT_NEAR(Time::unscaledTime() - u0, step, 1e-9);
        EXPECT_NEAR(Time::realtimeSinceStartup() - r0, step, 1e-9); // fixed-step mode: no wall clock
    }
    const auto frames = Time::frameCount();
    world.RunFrames(3);
    EXPECT_EQ(Time::frameCount(), frames + 3);
}

TEST_F(WorldTest, ResetReturnsTheClockToZero) {
    Time::SetTimeScale(0.25f);
    world.RunFrames(5);
    platform::ResetProcessState();
    EXPECT_EQ(Time::frameCount(), 0u);
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST(RandomTest, RangesHonourTheirBoundsAndSeedRepeats) {
    Random::Seed(7);
    std::set<int> ints;
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 20000; ++i) {
        ints.insert(Random::Range(-2, 3));
        const float f = Random::Range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        sawMin |= f < 0.001f;
        sawMax |= f > 0.999f;
    }
    EXPECT_EQ(ints, (std::set<int>{-2, -1, 0, 1, 2})); // max excluded
    EXPECT_TRUE(sawMin && sawMax);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 1), 5);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
    // The span here is 4294967295, too large for an int, so subtracting the bounds as int would
    // overflow.
    const int big = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(big, std::numeric_limits<int>::max());

    auto draw = [] {
        std::vector<int> v{0, 1, 2, 3, 4, 5, 6, 7};
        Random::Shuffle(v);
        v.push_back(Random::Range(0, 1000));
        return v;
    };
    Random::Seed(99);
    const auto first = draw();
    Random::Seed(99);
    EXPECT_EQ(draw(), first);
}

TEST_F(WorldTest, PostedJobsRunOnTheNextFrameInOrder) {
    std::vector<int> ran;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) platform::MainThread::Post([&ran, i] { ran.push_back(i); });
    });
    // The join ensures that 0, 1 and 2 are queued before 10, and that the worker is gone before a
    // job touches ran.
    worker.join();
    // The throwing job must neither stop the queue nor lose the job it posted: 12 still runs in
    // the same frame, 11 in the next.
    platform::MainThread::Post([&] {
        ran.push_back(10);
        platform::MainThread::Post([&] { ran.push_back(11); }); // waits for the next drain
        throw std::runtime_error("job failed");
    });
    platform::MainThread::Post([&] { ran.push_back(12); });
    EXPECT_TRUE(ran.empty());
    world.RunFrames(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 10, 12}));
    EXPECT_TRUE(world.LogContains("MainThread job failed: job failed"));
    world.RunFrames(1);
    EXPECT_EQ(ran.back(), 11);
}
