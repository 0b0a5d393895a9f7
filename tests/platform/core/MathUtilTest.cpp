/*
 * Checks rounding to int with ties going to the even neighbour, and events whose handlers are
 * removed during a call or whose subscriptions outlive them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Event.h"
#include "platform/core/MathUtil.h"

using platform::RoundToEven;

TEST(RoundToEvenTest, TiesGoToEven) {
    const struct {
        double in;
        int out;
    } cases[] = {
        {0.5, 0},          {1.5, 2},
        {2.5, 2},          {3.5, 4},
        {-0.5, 0},         {-1.5, -2},
        {2.4999, 2},       {2.5001, 3},
        {100.0 / 36.0, 3}, {224.0 * 100.0 / 225.0, 100},
        {std::nan(""), 0}, {1e300, std::numeric_limits<int>::max()},
    };
    // 100 / 36 is about 2.78 and gives 3; NaN gives 0, and a value too large for int stops at its
    // maximum.
    for (const auto& c : cases) EXPECT_EQ(RoundToEven(c.in), c.out) << c.in;
}

TEST(EventTest, HandlersMayUnsubscribeDuringInvoke) {
    platform::Event<int> event;
    int a = 0, b = 0;
    platform::Subscription sa, sb;
    sa = event.Subscribe([&](int v) {
        a += v;
        sb.Reset();
    });
    sb = event.Subscribe([&](int v) { b += v; });
    event.Invoke(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0); // removed by the first handler before its turn
    {
        auto late = event.Subscribe([&](int v) { b += 10 * v; });
        event.Invoke(2);
        // Only the late handler adds here, 10 * 2; the one removed earlier would have made it 22.
        EXPECT_EQ(b, 20);
    }
    event.Invoke(3);
    EXPECT_EQ(b, 20); // scoped subscription gone
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, SubscriptionOutlivingEventIsHarmless) {
    platform::Subscription s;
    {
        platform::Event<> event;
        s = event.Subscribe([] {});
    }
    s.Reset();
    EXPECT_FALSE(s);
}
