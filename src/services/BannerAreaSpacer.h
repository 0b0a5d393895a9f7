#pragma once
// BannerAreaSpacer: the strip at the bottom of a scene where the banner lies. Its height is the
// banner's height in the UI surface's units, so the scene's layout shrinks above it instead of
// lying under the banner. The banner's state is shared by all scenes: a new scene's spacer
// reserves at once what the previous scene's spacer reserved.

#include "platform/core/Component.h"

namespace pellamo {

class BannerAreaSpacer : public platform::Component {
public:
    /// Reserves `h` surface units in the current spacer (none: nothing happens).
    static void SetLayoutHeight(float h);
    /// Shows (the last known banner height) or hides (0) the reserved strip.
    static void SetVisible(bool visible);
    /// Sizes the strip from the banner's size in pixels, limited to 15 % of the screen height.
    static void UpdateBannerSize(float bannerWidthPx, float bannerHeightPx);
    /// The current spacer's reserved height in surface units (0 without a spacer).
    static float CurrentHeight();
    /// The last banner height in surface units (0 when hidden).
    static float LastBannerHeightInCanvasUnits();
    /// Whether the strip was reserved when last set.
    static bool WasVisible();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Apply(float h);
    float height_ = 0.0f;
};

} // namespace pellamo
