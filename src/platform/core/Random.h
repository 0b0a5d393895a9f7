#pragma once
// Random: the process-wide pseudo-random generator. The game never seeds it; it is seeded from
// the clock at start, and tests or `--seed` call Seed for reproducible runs.

#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

class Random {
public:
    /// Restarts the sequence from `seed`.
    static void Seed(uint32_t seed);
    /// A uniform integer in [min, max); answers min when max <= min.
    static int Range(int min, int max);
    /// A uniform float in [min, max], both ends included; answers min when max <= min.
    static float Range(float min, float max);
    /// A uniform float in [0, 1], both ends included.
    static float value();

    /// Shuffles in place: with n = the count, while n > 1: k = Range(0, n), n -= 1, swap items k
    /// and n when they differ.
    template <typename T> static void Shuffle(std::vector<T>& items) {
        int n = static_cast<int>(items.size());
        while (n > 1) {
            const int k = Range(0, n);
            --n;
            if (k != n) std::swap(items[static_cast<std::size_t>(k)], items[static_cast<std::size_t>(n)]);
        }
    }
};

} // namespace platform
