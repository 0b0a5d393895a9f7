#pragma once
// ConsentController: the stand-in of the consent SDK. It gathers the player's advertising consent
// and says whether adverts may be requested and whether a privacy-options entry is required. On
// desktop no consent form applies, so gathering completes at once with ads allowed; tests set the
// outcome (denied, failing, privacy options required) through SetBehaviour.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class ConsentController {
public:
    /// How the next gathering ends (process-wide; tests change it).
    struct Behaviour {
        bool allowAds = true;                ///< ads may be requested after gathering
        std::string error;                   ///< non-empty: gathering fails with this text
        bool privacyOptionsRequired = false; ///< the game must offer a privacy-options entry
    };
    /// Called once gathering ended: the error text ("" when none).
    using Completed = std::function<void(const std::string& error)>;

    /// Replaces the behaviour for later gatherings; restored by the process-state reset.
    static void SetBehaviour(Behaviour behaviour);
    /// Test-device ids handed to the ads SDK's request configuration (none on desktop).
    std::vector<std::string> TestDeviceIds() const { return {}; }
    /// True once gathering allowed ad requests.
    bool CanRequestAds() const;
    /// The status text ("Obtained", "Required", "Unknown").
    std::string ConsentStatus() const;
    /// Gathers consent and calls `done` on the main thread, after the current frame.
    void GatherConsent(Completed done);
    /// True when the consent SDK asks for a privacy-options entry point.
    static bool IsPrivacyOptionsRequired();
    /// Opens the privacy-options form; on desktop it only logs and answers at once.
    static void ShowPrivacyOptionsForm(const Completed& done);
    /// How many times the privacy-options form was opened since the last reset.
    static int PrivacyOptionsShownCount();

private:
    struct Outcome {
        bool gathered = false;
        bool allowed = false;
    };
    // Shared with a pending completion, which may outlive the controller.
    std::shared_ptr<Outcome> outcome_ = std::make_shared<Outcome>();
};

} // namespace platform
