/*
 * Maps clamped progress to eased progress with one closed formula per curve.
 */
#include "platform/ui/TweenEase.h"

#include <cmath>

#include "platform/core/MathUtil.h"

namespace platform {

namespace {
constexpr float kBack = 1.70158f;
constexpr float kPi = 3.14159265358979f;
} // namespace

float EaseProgress(TweenEase ease, float p) {
    p = Clamp(p, 0.0f, 1.0f);
    switch (ease) {
    case TweenEase::Linear: return p;
    case TweenEase::EaseIn: return p * p;
    case TweenEase::EaseOut: return 1.0f - (1.0f - p) * (1.0f - p);
    case TweenEase::EaseInOut: return p < 0.5f ? 2.0f * p * p : 1.0f - 2.0f * (1.0f - p) * (1.0f - p);
    // Dips below 0 before rising: p = 0.5 gives about -0.088.
    case TweenEase::BackIn: return p * p * ((kBack + 1.0f) * p - kBack);
    case TweenEase::BackOut: {
        const float q = p - 1.0f;
        return 1.0f + q * q * ((kBack + 1.0f) * q + kBack);
    }
    case TweenEase::ElasticOut:
        // The formula gives about 1.0005 at p = 1, so the ends are returned directly to land
        // exactly.
        if (p <= 0.0f || p >= 1.0f) return p;
        return std::pow(2.0f, -10.0f * p) * std::sin((p * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
    }
    return p;
}

} // namespace platform
