#pragma once
// MemoryUse: how much memory the game holds right now, for the automation channel and the soak.
// The resident size swings by megabytes with what the C library keeps of freed blocks; the heap
// in use (what the game has allocated and not freed) is what shows a leak.

namespace platform {

struct MemoryUse {
    long long residentKib = -1; ///< resident set size; -1 where the system does not say
    long long heapKib = -1;     ///< allocated and not yet freed; -1 where the C library does not say

    /// The figures of this moment.
    static MemoryUse Now();
};

} // namespace platform
