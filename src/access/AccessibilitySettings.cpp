/*
 * Keeps the player's accessibility choices in MyPP and answers reads through one per-process cache
 * of optional values. A setter skips a value the cache already holds, otherwise stores it and then
 * raises OnChanged. The system's wish for less motion lives in the same cache but isn't stored,
 * and ReducedMotion() joins it with the player's choice.
 */
#include "access/AccessibilitySettings.h"

#include <algorithm>
#include <string>

#include "catalogue/MyPP.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"

namespace pellamo {
namespace {

// An empty optional means no value is held here yet, which differs from a held false.
struct AccessCache {
    std::optional<bool> tapToMove;
    std::optional<bool> reducedMotion;
    std::optional<bool> highContrast;
    std::optional<int> textScale;
    bool systemReducedMotion = false;
};

AccessCache& Cache() {
    // The callback empties the cache and drops the OnChanged subscribers together.
    static platform::ProcessLocal<AccessCache> cache([](AccessCache& c) {
        c = AccessCache{};
        AccessibilitySettings::OnChanged.Clear();
    });
    return *cache;
}

void SetBool(const char* key, std::optional<bool>& cache, bool v) {
    // Only a held value can stop the write: with an empty cache, setting false still stores it and
    // raises OnChanged.
    if (cache && *cache == v) return;
    MyPP::SetBoolValue(key, cache, v);
    AccessibilitySettings::OnChanged.Invoke();
}

bool Offered(int percent) {
    const auto& all = AccessibilitySettings::kTextScales;
    return std::find(all.begin(), all.end(), percent) != all.end();
}

} // namespace

bool AccessibilitySettings::TapToMove() {
    return MyPP::GetBoolValue("TapToMove", Cache().tapToMove, false);
}

void AccessibilitySettings::SetTapToMove(bool v) {
    SetBool("TapToMove", Cache().tapToMove, v);
}

bool AccessibilitySettings::ReducedMotionSetting() {
    return MyPP::GetBoolValue("ReducedMotion", Cache().reducedMotion, false);
}

void AccessibilitySettings::SetReducedMotion(bool v) {
    SetBool("ReducedMotion", Cache().reducedMotion, v);
}

bool AccessibilitySettings::ReducedMotion() {
    return ReducedMotionSetting() || Cache().systemReducedMotion;
}

void AccessibilitySettings::SetSystemPrefersReducedMotion(bool v) {
    // Compares the system's wish alone, so OnChanged is raised even when the player's own setting
    // already keeps motion reduced.
    if (Cache().systemReducedMotion == v) return;
    Cache().systemReducedMotion = v;
    platform::Log::Info(std::string("AccessibilitySettings: the system ") + (v ? "asks for" : "no longer asks for") +
                        " reduced motion");
    OnChanged.Invoke();
}

bool AccessibilitySettings::HighContrast() {
    return MyPP::GetBoolValue("HighContrast", Cache().highContrast, false);
}

void AccessibilitySettings::SetHighContrast(bool v) {
    SetBool("HighContrast", Cache().highContrast, v);
}

int AccessibilitySettings::TextScale() {
    auto& cache = Cache().textScale;
    const int v = MyPP::GetIntValue("TextScale", cache, 100);
    if (Offered(v)) return v;
    platform::Log::Warning("AccessibilitySettings: stored TextScale " + std::to_string(v) +
                           " is not offered; using 100");
    // Replaces only the cached value; the stored one isn't rewritten here.
    cache = 100;
    return 100;
}

void AccessibilitySettings::SetTextScale(int percent) {
    if (!Offered(percent)) {
        platform::Log::Warning("AccessibilitySettings: text scale " + std::to_string(percent) + " is not offered");
        return;
    }
    auto& cache = Cache().textScale;
    if (cache && *cache == percent) return;
    MyPP::SetIntValue("TextScale", cache, percent);
    // Raised after the write, because listeners such as TextScaleChooser read the setting back.
    OnChanged.Invoke();
}

float AccessibilitySettings::FadeSeconds(float seconds) {
    // While motion is reduced, 0.4 s becomes 0.1 s, but 0.05 s stays as it is.
    return ReducedMotion() ? std::min(seconds, kReducedFade) : seconds;
}

} // namespace pellamo
