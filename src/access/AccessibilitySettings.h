#pragma once
// AccessibilitySettings: the switches that make the game easier to see and to handle: lifting
// and placing pieces by taps, reduced motion, a high-contrast table with outlined pieces, and
// the text size. Each is off (100 % for the text) until the player turns it on, so a player who
// changes nothing keeps today's game. Reduced motion is also on while the system asks for it.

#include <array>
#include <optional>

#include "platform/core/Event.h"

namespace pellamo {

class AccessibilitySettings {
public:
    /// The text sizes offered, in percent.
    static constexpr std::array<int, 3> kTextScales{100, 125, 150};

    /// Raised after any of these settings changed.
    static inline platform::Event<> OnChanged;

    /// "TapToMove": a tap lifts a piece and a second tap puts it down (default off).
    static bool TapToMove();
    static void SetTapToMove(bool v);

    /// "ReducedMotion" as the player set it (default off).
    static bool ReducedMotionSetting();
    static void SetReducedMotion(bool v);
    /// Whether motion is reduced now: the player's setting, or the system's wish for less motion.
    static bool ReducedMotion();
    /// The system's wish (the browser's prefers-reduced-motion); unknown reads as no wish.
    static void SetSystemPrefersReducedMotion(bool v);

    /// "HighContrast": a dark surround, a light board frame and a light outline on every waiting
    /// and loose piece (default off).
    static bool HighContrast();
    static void SetHighContrast(bool v);

    /// "TextScale" in percent, one of kTextScales; any other stored value reads as 100.
    static int TextScale();
    static void SetTextScale(int percent);
    /// TextScale() as a factor (1, 1.25, 1.5).
    static float TextFactor() { return static_cast<float>(TextScale()) / 100.0f; }

    /// The longest fade allowed while motion is reduced, in seconds.
    static constexpr float kReducedFade = 0.1f;
    /// `seconds`, or at most kReducedFade while motion is reduced.
    static float FadeSeconds(float seconds);
    /// `seconds` of a flight or a zoom, or 0 (a jump) while motion is reduced.
    static float Flight(float seconds) { return ReducedMotion() ? 0.0f : seconds; }
};

} // namespace pellamo
