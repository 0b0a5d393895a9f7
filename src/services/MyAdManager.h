#pragma once
// MyAdManager: the ad schedule's door to the provider. Each operation forwards to the provider
// when one exists and otherwise does nothing or answers false. The provider lives on a root node
// of its own that survives scene changes; which provider is made is replaceable (a vendor SDK on
// a phone, the house adverts here).

#include <functional>

#include "platform/sdk/IMyAdProvider.h"

namespace platform {
class Component;
class Node;
} // namespace platform

namespace pellamo {

class MyAdManager {
public:
    /// Adds a provider component to `node` and answers it (as a component and as a provider).
    using ProviderFactory = std::function<platform::IMyAdProvider&(platform::Node& node)>;

    /// Replaces the factory (empty: the house adverts); reset with the process state.
    static void SetProviderFactory(ProviderFactory factory);
    /// Creates the provider once; later calls do nothing.
    static void CreateInstance();
    /// True while a provider exists.
    static bool HasProvider();
    /// The provider, or null.
    static platform::IMyAdProvider* Provider();

    static bool IsInitialized();
    /// Logs "MyAdManager.LoadInterstitial()" and asks for an interstitial.
    static void LoadInterstitial();
    static bool IsLoadedInterstitial();
    /// Shows a loaded interstitial; answers whether one was shown.
    static bool ShowInterstitial();
    static void CreateBannerView();
    static void DestroyBannerView();
    /// Shows the banner when it exists, else creates it.
    static void ShowBanner();
    static void HideBanner();
};

} // namespace pellamo
