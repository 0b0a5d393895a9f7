/*
 * Keeps one process-wide record of the banner strip and applies it to whichever spacer woke last.
 * UpdateBannerSize turns pixels into surface units and stores the result, SetVisible reuses or
 * clears it, and both go through SetLayoutHeight, which resizes the node and records whether the
 * strip is open. Because the record outlives the spacer, Start can restore the strip in the next
 * scene. Without a current spacer the setters change nothing.
 */
#include "services/BannerAreaSpacer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/ProcessLocal.h"
#include "platform/core/Ref.h"
#include "platform/core/Screen.h"
#include "platform/ui/CanvasScaler.h"

namespace pellamo {
namespace {
struct Shared {
    platform::Ref<BannerAreaSpacer> current;
    float lastHeight = 0.0f;
    bool wasVisible = false;
};

Shared& State() {
    static platform::ProcessLocal<Shared> shared;
    return *shared;
}

// The surface's scale for the screen, as its own scaler computes it (1 without one). The strip
// has to match the surface exactly, or part of the layout would still lie under the banner.
float SurfaceScale(const platform::Node& node) {
    const auto* scaler = node.GetComponentInParent<platform::CanvasScaler>(true);
    if (!scaler) return 1.0f;
    const float scale = scaler->ComputeScale(static_cast<float>(platform::Screen::width()),
                                             static_cast<float>(platform::Screen::height()));
    // The result is used as a divisor, so zero or a negative scale falls back to 1.
    return scale > 0.0f ? scale : 1.0f;
}
} // namespace

void BannerAreaSpacer::Awake() {
    State().current = platform::Ref<BannerAreaSpacer>(this);
}

void BannerAreaSpacer::OnDestroy() {
    // The next scene's spacer may already have registered itself, and its entry must not be
    // cleared by the old one.
    if (State().current.Get() == this) State().current = {};
}

void BannerAreaSpacer::Start() {
    const Shared& s = State();
    SetLayoutHeight(s.wasVisible ? s.lastHeight : 0.0f);
    platform::Log::Info(s.wasVisible ? "[Spacer] Restored visible state on Start."
                                     : "[Spacer] Restored hidden state on Start.");
}

void BannerAreaSpacer::Apply(float h) {
    height_ = h;
    // The strip stands on the bottom edge across the whole width.
    node().SetAnchorMin({0.0f, 0.0f});
    node().SetAnchorMax({1.0f, 0.0f});
    node().SetPivot({0.5f, 0.0f});
    node().SetAnchoredPosition({0.0f, 0.0f});
    node().SetSizeDelta({0.0f, h});
}

void BannerAreaSpacer::SetLayoutHeight(float h) {
    Shared& s = State();
    if (!s.current) return;
    s.current->Apply(h);
    s.wasVisible = h > 0.0f;
}

void BannerAreaSpacer::SetVisible(bool visible) {
    Shared& s = State();
    if (!s.current) return;
    // Hiding forgets the height, so the strip opens again only after a new one has been stored by
    // UpdateBannerSize.
    if (!visible) s.lastHeight = 0.0f;
    SetLayoutHeight(s.lastHeight);
    platform::Log::Info(visible ? "[Spacer] Shown via SetVisible." : "[Spacer] Hidden via SetVisible.");
}

void BannerAreaSpacer::UpdateBannerSize(float bannerWidthPx, float bannerHeightPx) {
    Shared& s = State();
    if (!s.current) return;
    float wPx = bannerWidthPx, hPx = bannerHeightPx;
    // On a 1080 x 1920 screen the limit is 288 px. A banner reported as 0 high gets 1080 *
    // 0.15555, about 168 px, and one of 300 px is cut to 288. On 1920 x 1080 the ratio gives about
    // 299 px, so the limit of 162 wins.
    const float limit = static_cast<float>(platform::Screen::height()) * 0.15f;
    if (wPx <= 0 || hPx <= 0) {
        platform::Log::Warning("[Spacer] Banner size was invalid \xE2\x80\x94 calculated height based on width ratio.");
        wPx = static_cast<float>(platform::Screen::width());
        hPx = std::min(wPx * 0.15555f, limit);
    } else if (hPx > limit) {
        platform::Log::Warning("[Spacer] Banner height too tall \xE2\x80\x94 using 15% of screen height");
        hPx = std::nearbyint(limit); // ties to even in the default rounding mode
    }
    const float scale = SurfaceScale(s.current->node());
    // 168 px at a surface scale of 2 reserve 84 units.
    s.lastHeight = hPx / scale;
    SetLayoutHeight(s.lastHeight);
    char line[160];
    std::snprintf(line, sizeof line, "[Spacer] Set from px: width=%g, height=%g, canvasHeight=%g", wPx, hPx,
                  s.lastHeight);
    platform::Log::Info(line);
}

float BannerAreaSpacer::CurrentHeight() {
    const Shared& s = State();
    return s.current ? s.current->height_ : 0.0f;
}

float BannerAreaSpacer::LastBannerHeightInCanvasUnits() {
    return State().lastHeight;
}

bool BannerAreaSpacer::WasVisible() {
    return State().wasVisible;
}

} // namespace pellamo
