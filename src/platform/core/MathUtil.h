#pragma once
// Small numeric helpers shared by every subsystem.

#include <cmath>

namespace platform {

/// Nearest integer with ties to even (2.5 -> 2, 3.5 -> 4, -0.5 -> 0). Every rule that turns a
/// float into a whole number (percentages, play seconds, volumes) goes through this one helper.
/// NaN answers 0; values beyond the int range clamp to it.
int RoundToEven(double value);

/// Clamps `v` into [lo, hi].
template <typename T> constexpr T Clamp(T v, T lo, T hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

/// Linear interpolation from a to b by t (not clamped).
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

} // namespace platform
