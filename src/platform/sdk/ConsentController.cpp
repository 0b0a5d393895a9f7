/*
 * Plays out a consent gathering from a process-wide behaviour and keeps the result per controller.
 * GatherConsent posts the result to the main thread; until that task runs, CanRequestAds is false
 * and the status is "Unknown".
 */
#include "platform/sdk/ConsentController.h"

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/ProcessLocal.h"

namespace platform {
namespace {
struct Shared {
    ConsentController::Behaviour behaviour;
    int privacyOptionsShown = 0;
};

Shared& State() {
    static ProcessLocal<Shared> shared;
    return *shared;
}
} // namespace

void ConsentController::SetBehaviour(Behaviour behaviour) {
    State().behaviour = std::move(behaviour);
}

bool ConsentController::CanRequestAds() const {
    return outcome_->gathered && outcome_->allowed;
}

std::string ConsentController::ConsentStatus() const {
    if (!outcome_->gathered) return "Unknown";
    return outcome_->allowed ? "Obtained" : "Required";
}

void ConsentController::GatherConsent(Completed done) {
    // Copied at the call, so a later SetBehaviour does not alter a gathering already posted.
    const Behaviour behaviour = State().behaviour;
    MainThread::Post([outcome = outcome_, behaviour, done = std::move(done)] {
        // An error text leaves ads refused even when allowAds is true. The outcome is stored
        // before `done` runs, so the callback can already query the controller.
        outcome->gathered = behaviour.error.empty();
        outcome->allowed = outcome->gathered && behaviour.allowAds;
        if (done) done(behaviour.error);
    });
}

bool ConsentController::IsPrivacyOptionsRequired() {
    return State().behaviour.privacyOptionsRequired;
}

void ConsentController::ShowPrivacyOptionsForm(const Completed& done) {
    ++State().privacyOptionsShown;
    Log::Info("ConsentController: privacy options form shown");
    if (done) done("");
}

int ConsentController::PrivacyOptionsShownCount() {
    return State().privacyOptionsShown;
}

} // namespace platform
