#pragma once
// HouseAdProvider: adverts the game draws itself, promoting its own categories. It behaves like an
// ad network's SDK behind IMyAdProvider: it initialises after the consent flow allowed adverts,
// loads each advert after a delay, may fail to fill (then retries every 10 s), shows a bottom
// banner and full-screen interstitials, and posts the schedule's notifications. Tapping an advert
// opens its category in the main menu; Back closes an interstitial, before any screen sees the
// press. One instance, on a root that survives scene changes.

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sdk/ConsentController.h"
#include "platform/sdk/IMyAdProvider.h"
#include "services/HouseAdViews.h"

namespace pellamo {

class HouseAdProvider : public platform::Component, public platform::IMyAdProvider {
public:
    /// How the house "network" answers (process-wide; tests change it).
    struct Behaviour {
        double initDelay = 0.1;   ///< game seconds from consent to initialised
        double loadDelay = 0.5;   ///< game seconds an advert takes to load
        bool fillFailure = false; ///< every load fails with "no fill"
    };
    /// Game seconds before a failed load is tried again.
    static constexpr double kRetryDelay = 10.0;

    /// Replaces the behaviour; restored by the process-state reset.
    static void SetBehaviour(Behaviour behaviour);
    /// The current behaviour.
    static Behaviour behaviour();
    /// The live provider, or empty.
    static platform::Ref<HouseAdProvider> instance();
    /// True while a loaded banner is on screen.
    static bool BannerShowing();
    /// True while an interstitial is on screen.
    static bool InterstitialShowing();
    /// Interstitials shown since the last process-state reset.
    static int ShownCount();

    /// Closes the interstitial on screen, as its close button does.
    void CloseInterstitial();
    /// Closes the interstitial or leaves the banner and opens `creative`'s category.
    void OpenCreative(const HouseAdCreative& creative);

    bool IsInitialized() const override;
    void RequestInterstitial() override;
    bool ShowInterstitial() override;
    bool IsLoadedInterstitial() const override;
    bool IsBannerCreated() const override;
    void CreateBannerView() override;
    void DestroyBannerView() override;
    void ShowBanner() override;
    void HideBanner() override;

protected:
    void Awake() override;
    void Start() override;
    /// Back closes the interstitial on screen and goes no further.
    void Update() override;
    void OnDestroy() override;

private:
    void InitializeSdk();
    void LoadBannerAd();
    void OnBannerLoaded();
    void OnInterstitialLoaded();
    static float BannerHeightPx();

    platform::ConsentController consent_;
    std::optional<bool> isInitialized_;
    // The banner: a load in flight or done; its view exists once loaded.
    bool bannerCreated_ = false;
    bool bannerHidden_ = false;
    platform::Ref<platform::Node> bannerView_;
    platform::SequenceHandle bannerLoad_;
    // The interstitial: loaded creative, in-flight mark and the view on screen.
    std::optional<HouseAdCreative> interstitialAd_;
    bool isInterstitialRequested = false;
    platform::Ref<platform::Node> interstitialView_;
};

} // namespace pellamo
