/*
 * Keeps one ad provider for the process and passes the schedule's calls on to it. CreateInstance
 * makes the node and its provider; after that, each operation fetches the provider through
 * Current(), which also notices when the node has gone.
 */
#include "services/MyAdManager.h"

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/ProcessLocal.h"
#include "platform/core/Ref.h"
#include "services/BannerAreaSpacer.h"
#include "services/HouseAdProvider.h"

namespace pellamo {
namespace {
struct Shared {
    MyAdManager::ProviderFactory factory;
    platform::Ref<platform::Node> node; // the provider dies with its node
    platform::IMyAdProvider* provider = nullptr;
};

Shared& State() {
    static platform::ProcessLocal<Shared> shared;
    return *shared;
}

// The raw pointer is valid only as long as the node, so it is cleared once the node is gone or
// marked for destruction. Go through this function instead of reading `provider` directly.
platform::IMyAdProvider* Current() {
    Shared& s = State();
    if (!s.node || s.node->destroyRequested()) s.provider = nullptr;
    return s.provider;
}
} // namespace

void MyAdManager::SetProviderFactory(ProviderFactory factory) {
    State().factory = std::move(factory);
}

void MyAdManager::CreateInstance() {
    // If the earlier node was destroyed, Current() is null and a new provider is made.
    if (Current()) return;
    platform::Node& node = platform::Node::CreateRoot("My Ad Provider");
    node.DontDestroyOnLoad();
    Shared& s = State();
    s.node = &node;
    s.provider =
        s.factory ? &s.factory(node) : static_cast<platform::IMyAdProvider*>(&node.AddComponent<HouseAdProvider>());
}

bool MyAdManager::HasProvider() {
    return Current() != nullptr;
}

platform::IMyAdProvider* MyAdManager::Provider() {
    return Current();
}

bool MyAdManager::IsInitialized() {
    return Current() && Current()->IsInitialized();
}

void MyAdManager::LoadInterstitial() {
    platform::Log::Info("MyAdManager.LoadInterstitial()");
    if (auto* p = Current()) p->RequestInterstitial();
}

bool MyAdManager::IsLoadedInterstitial() {
    return Current() && Current()->IsLoadedInterstitial();
}

bool MyAdManager::ShowInterstitial() {
    return Current() && Current()->ShowInterstitial();
}

void MyAdManager::CreateBannerView() {
    if (auto* p = Current()) p->CreateBannerView();
}

void MyAdManager::DestroyBannerView() {
    if (auto* p = Current()) p->DestroyBannerView();
}

void MyAdManager::ShowBanner() {
    auto* p = Current();
    if (!p) return;
    if (p->IsBannerCreated()) p->ShowBanner();
    else p->CreateBannerView();
    // The spacer is shown on both paths, even when the banner has only just been requested, but
    // not without a provider.
    BannerAreaSpacer::SetVisible(true);
}

void MyAdManager::HideBanner() {
    if (auto* p = Current()) p->HideBanner();
}

} // namespace pellamo
