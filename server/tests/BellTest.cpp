// The bell wakes every stream of a room on this copy, however many watch it.
#include <gtest/gtest.h>

#include "core/Bell.h"
#include "core/Redis.h"

namespace {

using pellamo::server::Bell;
using pellamo::server::Redis;

TEST(Bell, EveryWatcherOfARoomIsRungAndNoOtherRoomsWatcher) {
    Redis nowhere("127.0.0.1", 1, 1); // never started: a ring here is local only
    Bell bell(nowhere);
    const auto first = bell.Watch("room-a");
    const auto second = bell.Watch("room-a");
    const auto other = bell.Watch("room-b");
    const auto seen = std::make_tuple(first->Rings(), second->Rings(), other->Rings());
    bell.Ring("room-a", 7);
    EXPECT_NE(first->Rings(), std::get<0>(seen));
    EXPECT_NE(second->Rings(), std::get<1>(seen));
    EXPECT_EQ(other->Rings(), std::get<2>(seen));
}

} // namespace
