#include "platform/core/Random.h"

#include <chrono>
#include <random>

#include "platform/core/ProcessLocal.h"

namespace platform {
namespace {
uint32_t ClockSeed() {
    return static_cast<uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

std::mt19937& Generator() {
    static ProcessLocal<std::mt19937> generator([](std::mt19937& g) { g.seed(ClockSeed()); }, ClockSeed());
    return *generator;
}
} // namespace

void Random::Seed(uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // 64-bit span so that the full int range does not overflow.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Both ends are inclusive, hence span - 1: Range(2, 5) has span 3, picks 0 to 2 and returns 2
    // to 4.
    std::uniform_int_distribution<uint64_t> pick(0, span - 1);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(pick(Generator())));
}

float Random::Range(float min, float max) {
    // Negated so that a NaN bound also answers min.
    if (!(max > min)) return min;
    // A draw over [0, 2^32-1] divided by its maximum reaches both ends exactly.
    const double unit = static_cast<double>(Generator()()) / 4294967295.0;
    const double v = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * unit;
    return static_cast<float>(v > max ? max : v);
}

float Random::value() {
    return Range(0.0f, 1.0f);
}

} // namespace platform
