#pragma once
// IMyAdProvider: what the ad schedule asks of an advert provider. A vendor SDK on a phone and the
// game's own house adverts on desktop both stand behind it. All calls come on the main thread.

namespace platform {

class IMyAdProvider {
public:
    virtual ~IMyAdProvider() = default;
    /// True once the provider finished its initialisation.
    virtual bool IsInitialized() const = 0;
    /// Starts loading an interstitial unless a load is in flight.
    virtual void RequestInterstitial() = 0;
    /// Shows the loaded interstitial; answers whether one was shown (else a load is started).
    virtual bool ShowInterstitial() = 0;
    /// True when an interstitial is loaded and may be shown.
    virtual bool IsLoadedInterstitial() const = 0;
    /// True when a banner exists.
    virtual bool IsBannerCreated() const = 0;
    /// Replaces any banner by a new one at the bottom of the screen and loads it.
    virtual void CreateBannerView() = 0;
    /// Removes the banner, if any, and releases its space.
    virtual void DestroyBannerView() = 0;
    /// Shows the banner, if any, and reserves its space.
    virtual void ShowBanner() = 0;
    /// Hides the banner, if any, and releases its space.
    virtual void HideBanner() = 0;
};

} // namespace platform
