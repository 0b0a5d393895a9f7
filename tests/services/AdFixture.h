#pragma once
// AdFixture: the ad schedule on its own: a scheduler root, a surface with the banner strip, the
// house adverts loading quickly, and helpers that set the run day and move the schedule along.

#include <cmath>

#include "catalogue/DaysFromInstall.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/io/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "services/AdManPellamo.h"
#include "services/BannerAreaSpacer.h"
#include "services/HouseAdProvider.h"
#include "services/MyAdManager.h"
#include "services/TermsAndPrivacyConsent.h"
#include "services/OnlineFixture.h"

namespace pellamo::testing {

/// Sets the time of the last reset so that exactly `seconds` have passed since, as the
/// schedule computes it.
inline void SetSecondsSinceReset(double seconds) {
    const double now = platform::Time::realtimeSinceStartup();
    double last = now - seconds;
    while (now - last > seconds) last = std::nextafter(last, now);
    while (now - last < seconds) last = std::nextafter(last, now - 2 * seconds);
    AdManPellamo::counters().lastInterstitialShowTime = last;
}

class AdFixture : public OnlineFixture {
protected:
    static constexpr double kLoad = 0.25;

    void SetUp() override {
        HouseAdProvider::SetBehaviour({0.1, kLoad, false});
        SetRunDay(2);
    }
    /// Makes today run day `n` (already counted, so the counter does not move).
    static void SetRunDay(int n) {
        platform::Prefs::SetInt("RDCNT", n);
        platform::Prefs::SetInt("LASTD", DaysFromInstall::GetToday());
    }
    /// Builds the scheduler (with `dialog` as its terms dialog when given) over a 1080 × 1920
    /// surface holding the banner strip.
    AdManPellamo& Build(bool acceptTerms = true) {
        if (acceptTerms) TermsAndPrivacyConsent::SetAccepted(true);
        world.BuildScene([this](platform::Scene& scene) {
            platform::Node& canvas = scene.CreateRoot("Canvas");
            canvas.AddComponent<platform::Canvas>();
            auto& scaler = canvas.AddComponent<platform::CanvasScaler>();
            scaler.referenceResolution = {1080, 1920};
            scaler.matchWidthOrHeight = 0.5f;
            canvas.AddChild("Banner Area Spacer").AddComponent<BannerAreaSpacer>();
            scheduler = &scene.CreateRoot("Ad Manager").AddComponent<AdManPellamo>();
        });
        return *scheduler;
    }
    /// Builds and runs until the provider exists and has initialised.
    AdManPellamo& StartAds() {
        Build();
        world.RunFor(AdManPellamo::kInitDelay + 0.3);
        EXPECT_TRUE(MyAdManager::IsInitialized());
        return *scheduler;
    }
    /// Posts `n` to the schedule `times` times.
    static void Post(AdNotification n, int times = 1) {
        for (int i = 0; i < times; ++i) AdMan::Notify(n);
    }

    platform::Ref<AdManPellamo> scheduler;
};

} // namespace pellamo::testing
