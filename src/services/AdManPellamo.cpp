/*
 * Decides when banners and interstitials are due. Start waits for the terms to be accepted, then
 * takes the remote settings, at once or when they arrive, and sets up MyAdManager after a delay.
 * Notifications come in through OnNotify to Handle, which counts placed parts and finished puzzles
 * and asks MyAdManager to load or show. The interstitial counters are shared across the process
 * and start again when an ad closes, while the total of finished puzzles is kept in Prefs.
 */
#include "services/AdManPellamo.h"

#include <cstdio>
#include <exception>
#include <string>

#include "catalogue/DaysFromInstall.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"
#include "platform/core/Time.h"
#include "platform/io/Prefs.h"
#include "services/Analytics.h"
#include "services/MyAdManager.h"
#include "services/MyRS.h"
#include "services/MySysInfo.h"
#include "services/RemoteConfig.h"
#include "services/TermsAndPrivacyDialog.h"

namespace pellamo {
namespace {
// `pattern` must hold two floating-point conversions and then two integer ones, in that order, as
// snprintf cannot check them. Text beyond 255 characters is cut off.
std::string Format(const char* pattern, double a, double b, int c, int d) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c, d);
    return buffer;
}
} // namespace

AdManPellamo::Counters& AdManPellamo::counters() {
    static platform::ProcessLocal<Counters> counters;
    return *counters;
}

int AdManPellamo::TotalPuzzleCompleteCount() {
    return platform::Prefs::GetInt(kTotalPuzzleCompleteCountKey, 0);
}

void AdManPellamo::SetTotalPuzzleCompleteCount(int count) {
    platform::Prefs::SetInt(kTotalPuzzleCompleteCountKey, count);
    platform::Prefs::Save();
}

void AdManPellamo::Start() {
    if (!TermsAndPrivacyDialog::IsAccepted()) {
        if (termsDialog) {
            // Subscribed before the dialog is shown, so an acceptance cannot come too early to be
            // heard; OnTermsAccepted then carries on the start.
            termsAccepted_ = TermsAndPrivacyDialog::OnAccepted.Subscribe([this] { OnTermsAccepted(); });
            termsDialog->node().SetActive(true);
            return;
        }
        platform::Log::Error("AdMan: the terms and privacy dialog is not assigned; skipping it");
    }
    ContinueStart();
}

void AdManPellamo::OnTermsAccepted() {
    termsAccepted_ = {};
    ContinueStart();
}

void AdManPellamo::ContinueStart() {
    if (RemoteConfig::IsReady()) RemoteSettingsUpdated();
    else remoteReady_ = RemoteConfig::OnRemoteConfigReady.Subscribe([this] { RemoteSettingsUpdated(); });
    Invoke([this] { InitMyAdManager(); }, kInitDelay);
}

void AdManPellamo::RemoteSettingsUpdated() {
    MyRS::UpdateValue("SecondsBetweenInterstitials", SecondsBetweenInterstitials);
    MyRS::UpdateValue("PuzzlePartsBetweenInterstitials", PuzzlePartsBetweenInterstitials);
    MyRS::UpdateValue("PuzzlesBeforeFirstBanner", PuzzlesBeforeFirstBanner);
    if (MyRS::UpdateValue("FirstInterstitialRunday", FirstInterstitialRunday))
        Invoke([this] { InitMyAdManager(); }, kReinitDelay);
}

void AdManPellamo::InitMyAdManager() {
    // Both the start timer and a new FirstInterstitialRunday can lead here, so a second run must
    // leave an existing provider and its counters alone.
    if (MyAdManager::HasProvider()) return;
    if (MySysInfo::IsAndroid_8_1_1Gb()) {
        platform::Log::Info("* AdMan.InitMyAdManager(): Ads Disabled");
        return;
    }
    platform::Log::Info("* AdMan.InitMyAdManager()");
    MyAdManager::CreateInstance();
    ResetInterstitialCounters();
}

void AdManPellamo::ResetInterstitialCounters() {
    platform::Log::Info("* AdMan.ResetInterstitalCounters()");
    Counters& c = counters();
    c.puzzleCompleteCountSinceLastAd = 0;
    c.placedPuzzlePartsCount = 0;
    // The wait counts from this moment, so even the first interstitial comes no sooner than
    // SecondsBetweenInterstitials after set-up. The session's puzzle count is left as it is.
    c.lastInterstitialShowTime = platform::Time::realtimeSinceStartup();
}

bool AdManPellamo::IsBannerEnabled() const {
    // A negative PuzzlesBeforeFirstBanner turns banners off and 0 allows them from the start; with
    // 5, a total of 4 is too few and 5 is enough.
    const int total = TotalPuzzleCompleteCount();
    const bool enabled =
        MyAdManager::IsInitialized() && PuzzlesBeforeFirstBanner >= 0 && total >= PuzzlesBeforeFirstBanner;
    platform::Log::Info(std::string("AdMan: IsBannerEnabled == ") + (enabled ? "True" : "False") +
                        ", puzzleCount: " + std::to_string(total) + "/" + std::to_string(PuzzlesBeforeFirstBanner));
    return enabled;
}

bool AdManPellamo::IsInterstitialEnabled() const {
    // A first run day of 0 or less turns interstitials off; with 2 they begin once the run day
    // count reaches 2.
    if (!MyAdManager::IsInitialized() || FirstInterstitialRunday <= 0) return false;
    return DaysFromInstall::GetRunDayCount() >= FirstInterstitialRunday && !MySysInfo::IsAndroid_8_1_1Gb();
}

void AdManPellamo::ShowInterstitialIfNeeded() {
    if (!IsInterstitialEnabled()) {
        platform::Log::Info(
            "* AdMan -> NO ShowInterstitial, runDay:" + std::to_string(DaysFromInstall::GetRunDayCount()) + "/" +
            std::to_string(FirstInterstitialRunday));
        ResetInterstitialCounters();
        return;
    }
    const Counters& c = counters();
    const double elapsed = platform::Time::realtimeSinceStartup() - c.lastInterstitialShowTime;
    // Both limits must be met, the time strictly: with 120 seconds and 30 parts, exactly 120
    // seconds is not yet due, while 121 seconds with 30 parts is.
    const bool due =
        elapsed > SecondsBetweenInterstitials && c.placedPuzzlePartsCount >= PuzzlePartsBetweenInterstitials;
    const char* pattern =
        due ? "* AdMan -> ShowInterstitial -> ShowInterstitial(), time:%.0fs/%.0fs, placedPuzzlePartsCount:%d/%d"
            : "* AdMan -> NO ShowInterstitial -> NO ShowInterstitial(), time:%.0fs/%.0fs, placedPuzzlePartsCount:%d/%d";
    platform::Log::Info(Format(pattern, elapsed, static_cast<double>(SecondsBetweenInterstitials),
                               c.placedPuzzlePartsCount, PuzzlePartsBetweenInterstitials));
    // The counters are not reset here but on InterstitialClosed, so an ad that never opens does
    // not restart the wait.
    if (due) MyAdManager::ShowInterstitial();
}

void AdManPellamo::OnNotify(AdNotification notification) {
    const std::string name = AdNotificationName(notification);
    platform::Log::Info("* AdMan.OnNotify(" + name + ")");
    // A standard exception from the ad code ends here as an analytics event, so it does not reach
    // the game code that sent the notification.
    try {
        Handle(notification);
    } catch (const std::exception& error) {
        Analytics::LogEvent("Errors", "AdMan_Notify", name + ": " + error.what());
    }
}

void AdManPellamo::Handle(AdNotification notification) {
    Counters& c = counters();
    switch (notification) {
    case AdNotification::MainMenu:
    case AdNotification::AdsInitialized:
        // Banners need an initialised MyAdManager, so a main menu opened too early shows none;
        // AdsInitialized gives it a second chance.
        if (IsBannerEnabled()) MyAdManager::ShowBanner();
        break;
    case AdNotification::BeforePlayPuzzle:
        if (!IsInterstitialEnabled()) break;
        // With nothing loaded, this puzzle starts without an ad and the load serves a later one.
        if (MyAdManager::IsLoadedInterstitial()) ShowInterstitialIfNeeded();
        else MyAdManager::LoadInterstitial();
        break;
    case AdNotification::PuzzlePartHome: ++c.placedPuzzlePartsCount; break;
    case AdNotification::PuzzleCompleted:
        ++c.puzzleCompleteCountSinceLastAd;
        ++c.puzzleCompleteCountInSession;
        // Written to Prefs and saved at once, so the banner threshold counts puzzles from earlier
        // runs too.
        SetTotalPuzzleCompleteCount(TotalPuzzleCompleteCount() + 1);
        break;
    case AdNotification::InterstitialClosed: ResetInterstitialCounters(); break;
    default: break;
    }
}

} // namespace pellamo
