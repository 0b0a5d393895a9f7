#pragma once
// AdManPellamo: this game's advert rules. It waits for the terms dialog, then for the remote
// settings, creates the provider 3 s later and then decides at each notification: the banner once
// enough puzzles were completed over the app's life, an interstitial just before a puzzle is
// played when enough time passed and enough pieces were placed since the last one.

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "services/AdMan.h"

namespace pellamo {

class TermsAndPrivacyDialog;

class AdManPellamo : public AdMan {
public:
    /// The preference key of the lifetime completed-puzzle count.
    static constexpr const char* kTotalPuzzleCompleteCountKey = "TotalPuzzleCompleteCount";
    /// Game seconds from ContinueStart to the provider's creation.
    static constexpr double kInitDelay = 3.0;
    /// Game seconds from a remote first-interstitial day to the provider's creation.
    static constexpr double kReinitDelay = 0.1;

    /// The scheduler's process-wide counters (reset with the process state).
    struct Counters {
        int puzzleCompleteCountSinceLastAd = 0;
        int placedPuzzlePartsCount = 0;
        int puzzleCompleteCountInSession = 0;
        double lastInterstitialShowTime = 0.0;
    };

    // ----- settings (the remote settings may replace them) -----
    int FirstInterstitialRunday = 2;
    int SecondsBetweenInterstitials = 30;
    int PuzzlePartsBetweenInterstitials = 24;
    int PuzzlesBeforeFirstBanner = 3;
    /// Scene data: the terms and privacy dialog shown before any advert.
    platform::Ref<TermsAndPrivacyDialog> termsDialog;

    /// The counters, read by tests and the state dump.
    static Counters& counters();
    /// The lifetime completed-puzzle count from the preferences.
    static int TotalPuzzleCompleteCount();
    /// Stores the lifetime count and flushes the preferences at once.
    static void SetTotalPuzzleCompleteCount(int count);

    /// True when the provider is ready and the lifetime count reached PuzzlesBeforeFirstBanner.
    bool IsBannerEnabled() const;
    /// True when the provider is ready and today's run day reached FirstInterstitialRunday.
    bool IsInterstitialEnabled() const;
    /// Shows an interstitial when enough time passed and enough pieces were placed.
    void ShowInterstitialIfNeeded();
    /// Starts counting time and pieces afresh.
    static void ResetInterstitialCounters();
    /// Takes the settings from the remote values; a remote first day re-creates the provider.
    void RemoteSettingsUpdated();
    /// Creates the provider once, unless the device never gets adverts.
    void InitMyAdManager();
    /// The terms were accepted while the scheduler waited.
    void OnTermsAccepted();
    /// Waits for the remote settings and schedules the provider's creation.
    void ContinueStart();

protected:
    void Start() override;
    void OnNotify(AdNotification notification) override;

private:
    void Handle(AdNotification notification);

    platform::Subscription termsAccepted_;
    platform::Subscription remoteReady_;
};

} // namespace pellamo
