/*
 * Checks that values held in function-local statics return to a starting state when
 * platform::ResetProcessState() runs. A store is built on the first call of its accessor, which
 * returns a reference, so the tests write through it, reset, then call the accessor again. The two
 * stores with their own reset function share a counter that no reset clears.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/ProcessLocal.h"
#include "platform/core/ProcessState.h"

using platform::ProcessLocal;

namespace {
std::vector<int>& Counts() {
    static ProcessLocal<std::vector<int>> counts;
    return *counts;
}
int& Level() {
    static ProcessLocal<int> level{7};
    return *level;
}
int& CustomResets() {
    static int resets = 0; // counts across resets on purpose
    return resets;
}
std::string& Named() {
    static ProcessLocal<std::string> name(
        [](std::string& s) {
            ++CustomResets();
            s = "reset";
        },
        "first");
    return *name;
}
int& TouchedFromThreads() {
    static ProcessLocal<int> value([](int& v) {
        ++CustomResets();
        v = 0;
    });
    return *value;
}
} // namespace

TEST(ProcessLocalTest, ResetRestoresTheStartingValue) {
    Counts().assign({1, 2, 3});
    Level() = 99;
    EXPECT_EQ(Named(), "first");
    Named() = "changed";
    platform::ResetProcessState();
    EXPECT_TRUE(Counts().empty());
    EXPECT_EQ(Level(), 7);
    EXPECT_EQ(Named(), "reset");
    Level() = 1;
    platform::ResetProcessState();
    EXPECT_EQ(Level(), 7); // every reset, not only the first
}

TEST(ProcessLocalTest, RegistersOnceHoweverOftenAndFromWhereverTouched) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i) (void)TouchedFromThreads();
        });
    for (auto& t : threads) t.join();
    (void)Named();
    // Named() is touched just above so its store exists even when this test runs alone. The
    // difference is compared because the counter may already hold resets from an earlier test.
    const int before = CustomResets();
    platform::ResetProcessState();
    EXPECT_EQ(CustomResets() - before, 2); // one per store, not one per touch
}
