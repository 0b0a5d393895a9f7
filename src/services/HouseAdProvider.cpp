/*
 * Runs the game's own adverts, a banner and a full-screen interstitial, with loads simulated by
 * timers. Start gathers consent, InitializeSdk then reports AdsInitialized through AdMan, and the
 * load methods wait for the configured delay before taking the next creative or scheduling a
 * retry. The banner's size and visibility are passed on to BannerAreaSpacer, while closing an
 * interstitial requests the next one and notifies AdMan. One instance is registered process-wide;
 * the behaviour settings and the shown count live beside it and outlast it.
 */
#include "services/HouseAdProvider.h"

#include <algorithm>
#include <cmath>

#include "catalogue/PuzzleLevels.h"
#include "menus/PellamoMenuControl.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/ProcessLocal.h"
#include "platform/core/Screen.h"
#include "services/AdMan.h"
#include "services/BannerAreaSpacer.h"
#include "shell/BackKey.h"
#include "shell/SceneLoader.h"

namespace pellamo {
namespace {
struct Shared {
    HouseAdProvider::Behaviour behaviour;
    platform::Ref<HouseAdProvider> instance;
    // Counts interstitials, not banners; ShowInterstitial raises it.
    int shown = 0;
};

Shared& State() {
    static platform::ProcessLocal<Shared> shared;
    return *shared;
}

void DestroyView(platform::Ref<platform::Node>& view) {
    if (view) platform::Node::Destroy(view.Get());
    view = {};
}
} // namespace

void HouseAdProvider::SetBehaviour(Behaviour behaviour) {
    State().behaviour = behaviour;
}
HouseAdProvider::Behaviour HouseAdProvider::behaviour() {
    return State().behaviour;
}
platform::Ref<HouseAdProvider> HouseAdProvider::instance() {
    return State().instance;
}

bool HouseAdProvider::BannerShowing() {
    auto p = State().instance;
    return p && p->bannerView_ && p->bannerView_->activeSelf();
}

bool HouseAdProvider::InterstitialShowing() {
    auto p = State().instance;
    return p && p->interstitialView_;
}

int HouseAdProvider::ShownCount() {
    return State().shown;
}

void HouseAdProvider::Awake() {
    if (State().instance) {
        // The first provider stays; a second removes its own object. OnDestroy compares the
        // instance, so that removal does not unregister the first.
        platform::Node::Destroy(&node());
        return;
    }
    State().instance = platform::Ref<HouseAdProvider>(this);
}

void HouseAdProvider::OnDestroy() {
    DestroyView(bannerView_);
    DestroyView(interstitialView_);
    if (State().instance.Get() == this) State().instance = {};
}

// The consent flow runs first; adverts start only once it allows them.
void HouseAdProvider::Start() {
    platform::Log::Info("HouseAds: configured (pause in background, events on the main thread, test devices: 0)");
    // Permission may already be in place, so initialising need not wait for the consent result.
    // The callback asks again, even after an error, and InitializeSdk ignores a second call.
    if (consent_.CanRequestAds()) InitializeSdk();
    platform::Ref<HouseAdProvider> self(this);
    consent_.GatherConsent([self](const std::string& error) {
        if (!self) return;
        if (!error.empty()) platform::Log::Error("HouseAds: consent gathering failed: " + error);
        else platform::Log::Info("HouseAds: consent status " + self->consent_.ConsentStatus());
        if (self->consent_.CanRequestAds()) self->InitializeSdk();
    });
}

void HouseAdProvider::InitializeSdk() {
    // Three states: empty before the first call, false while the delay runs, true when ready.
    // Testing has_value rather than the value stops a second call during the delay.
    if (isInitialized_.has_value()) return;
    isInitialized_ = false;
    Invoke(
        [this] {
            platform::Log::Info("HouseAds: adapter HouseAds: Ready");
            // Set before the notification, so a handler that asks IsInitialized gets true.
            isInitialized_ = true;
            AdMan::Notify(AdNotification::AdsInitialized);
        },
        State().behaviour.initDelay);
}

bool HouseAdProvider::IsInitialized() const {
    return isInitialized_.value_or(false);
}

// ----- banner -----

float HouseAdProvider::BannerHeightPx() {
    const float shorter = static_cast<float>(std::min(platform::Screen::width(), platform::Screen::height()));
    // On a 1080 x 1920 screen 1080 * 0.14 is 151.2, within 90 to 288, which rounds to 151 px.
    return std::round(std::clamp(shorter * 0.14f, 90.0f, platform::Screen::height() * 0.15f));
}

bool HouseAdProvider::IsBannerCreated() const {
    return bannerCreated_;
}

void HouseAdProvider::CreateBannerView() {
    DestroyBannerView();
    bannerCreated_ = true;
    bannerHidden_ = false;
    LoadBannerAd();
}

void HouseAdProvider::LoadBannerAd() {
    if (!bannerCreated_) bannerCreated_ = true;
    // Drops a load or retry still pending, so two never run side by side.
    StopSequence(bannerLoad_);
    bannerLoad_ = Invoke(
        [this] {
            if (State().behaviour.fillFailure) {
                platform::Log::Error("HouseAds: banner failed to load: no fill");
                // Nothing to show, so no strip is kept; the banner is still wanted, so the retry
                // that fills shows it at once.
                if (bannerView_) bannerView_->SetActive(false);
                BannerAreaSpacer::SetVisible(false);
                // Kept in bannerLoad_ so that DestroyBannerView can cancel the retry as well.
                bannerLoad_ = Invoke([this] { LoadBannerAd(); }, kRetryDelay);
                return;
            }
            OnBannerLoaded();
        },
        State().behaviour.loadDelay);
}

void HouseAdProvider::OnBannerLoaded() {
    DestroyView(bannerView_);
    const HouseAdCreative creative = NextHouseAdCreative();
    const float height = BannerHeightPx();
    platform::Ref<HouseAdProvider> self(this);
    bannerView_ = &BuildHouseBanner(creative, height, [self, creative] {
        if (self) self->OpenCreative(creative);
    });
    platform::Log::Info("HouseAds: banner loaded (" + creative.categoryName + "), " +
                        std::to_string(platform::Screen::width()) + "x" + std::to_string(static_cast<int>(height)) +
                        " px");
    // HideBanner does not stop a load in progress, so a banner arriving while hidden is built
    // inactive and reserves no strip.
    bannerView_->SetActive(!bannerHidden_);
    if (!bannerHidden_) BannerAreaSpacer::UpdateBannerSize(static_cast<float>(platform::Screen::width()), height);
}

void HouseAdProvider::DestroyBannerView() {
    if (!bannerCreated_) return;
    StopSequence(bannerLoad_);
    DestroyView(bannerView_);
    bannerCreated_ = false;
    BannerAreaSpacer::SetVisible(false);
}

void HouseAdProvider::ShowBanner() {
    bannerHidden_ = false;
    if (bannerView_) {
        bannerView_->SetActive(true);
        // HideBanner made the spacer forget its height, so the size has to be given again before
        // SetVisible below can use it.
        BannerAreaSpacer::UpdateBannerSize(static_cast<float>(platform::Screen::width()), BannerHeightPx());
    }
    BannerAreaSpacer::SetVisible(true);
}

void HouseAdProvider::HideBanner() {
    bannerHidden_ = true;
    if (bannerView_) bannerView_->SetActive(false);
    BannerAreaSpacer::SetVisible(false);
}

// ----- interstitial -----

void HouseAdProvider::RequestInterstitial() {
    if (isInterstitialRequested) {
        platform::Log::Warning("HouseAds: an interstitial is already loading");
        return;
    }
    isInterstitialRequested = true;
    interstitialAd_.reset();
    Invoke(
        [this] {
            // Lowered before the result is handled, or the retry below would be refused as already
            // loading.
            isInterstitialRequested = false;
            if (State().behaviour.fillFailure) {
                platform::Log::Error("HouseAds: interstitial failed to load: no fill");
                Invoke([this] { RequestInterstitial(); }, kRetryDelay);
                return;
            }
            OnInterstitialLoaded();
        },
        State().behaviour.loadDelay);
}

void HouseAdProvider::OnInterstitialLoaded() {
    interstitialAd_ = NextHouseAdCreative();
    platform::Log::Info("HouseAds: interstitial loaded (" + interstitialAd_->categoryName + ")");
}

// A phone's advert closes on Back; the screen under it stays as it was. The screens' handlers ask
// for Back after Update, so the press taken here never reaches them.
void HouseAdProvider::Update() {
    if (!interstitialView_ || !BackKey::WentDown()) return;
    BackKey::Consume();
    CloseInterstitial();
}

bool HouseAdProvider::IsLoadedInterstitial() const {
    // An advert on screen keeps its creative until it closes, so the view is tested too; the same
    // one cannot be opened twice.
    return interstitialAd_.has_value() && !interstitialView_;
}

bool HouseAdProvider::ShowInterstitial() {
    if (!IsLoadedInterstitial()) {
        platform::Log::Warning("HouseAds: no interstitial ready to show");
        // The load started here serves a later call; this one still answers false and the advert
        // does not open by itself.
        if (!isInterstitialRequested) RequestInterstitial();
        return false;
    }
    // Copied because CloseInterstitial resets interstitialAd_ while the click handler still needs
    // the category.
    const HouseAdCreative creative = *interstitialAd_;
    platform::Ref<HouseAdProvider> self(this);
    interstitialView_ = &BuildHouseInterstitial(
        creative,
        [self, creative] {
            if (self) self->OpenCreative(creative);
        },
        [self] {
            if (self) self->CloseInterstitial();
        });
    ++State().shown;
    platform::Log::Info("HouseAds: interstitial shown (" + creative.categoryName + ")");
    return true;
}

void HouseAdProvider::CloseInterstitial() {
    // Back, the close handler and OpenCreative lead here; after the first the view is gone, so
    // AdMan hears of one close per advert.
    if (!interstitialView_) return;
    DestroyView(interstitialView_);
    interstitialAd_.reset();
    platform::Log::Info("HouseAds: interstitial closed");
    RequestInterstitial();
    AdMan::Notify(AdNotification::InterstitialClosed);
}

void HouseAdProvider::OpenCreative(const HouseAdCreative& creative) {
    platform::Log::Info("HouseAds: opening category " + creative.categoryName);
    CloseInterstitial();
    if (creative.categoryName.empty()) return;
    // The category and menu state are set before the scene loads, so the main menu finds them when
    // it starts.
    PuzzleLevels::SetCurrentCategory(creative.categoryName);
    PellamoMenuControl::menuState() = MenuState::CurrentCategory;
    SceneLoader::LoadScene(Scenes::MainMenu);
}

} // namespace pellamo
