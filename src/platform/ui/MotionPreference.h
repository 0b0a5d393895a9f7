#pragma once
// MotionPreference: whether the player asked for less motion. The game names the source (its
// setting, or the system's wish); tweens then jump to their end instead of animating.

namespace platform {

class MotionPreference {
public:
    /// The function that answers whether motion is reduced now (null: never).
    static void SetSource(bool (*reduced)());
    /// Whether motion is reduced now.
    static bool Reduced();
    /// `seconds` of an animation, or 0 while motion is reduced.
    static float Animated(float seconds) { return Reduced() ? 0.0f : seconds; }
};

} // namespace platform
