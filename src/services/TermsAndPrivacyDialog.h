#pragma once
// TermsAndPrivacyDialog: the full-screen notice shown on first start until the player accepts the
// terms of service and the privacy policy. Acceptance is kept in the preferences
// ("TermsAndPrivacyAccepted") and tells every listener at once (the ad schedule waits for it).
// While shown, the dialog takes every tap; after acceptance it fades out and deactivates.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "services/TermsAndPrivacyConsent.h"

namespace platform {
class CanvasGroup;
}

namespace pellamo {

class TermsAndPrivacyDialog : public platform::Component {
public:
    /// Seconds of game time the dialog fades out over after acceptance.
    float fadeDuration = 0.5f;
    /// Invoked whenever acceptance is written as true (shared with TermsAndPrivacyConsent).
    static inline platform::Event<>& OnAccepted = TermsAndPrivacyConsent::OnAccepted;

    /// True once the player accepted.
    static bool IsAccepted() { return TermsAndPrivacyConsent::IsAccepted(); }
    /// Stores acceptance and flushes; true tells the listeners.
    static void SetAccepted(bool accepted) { TermsAndPrivacyConsent::SetAccepted(accepted); }

    /// The accept button: stores acceptance, then fades the dialog out and deactivates it.
    void OnAccept();

protected:
    void Awake() override;
    void Start() override;

private:
    platform::Sequence FadeOut();
    platform::Ref<platform::CanvasGroup> group_;
    bool accepting_ = false;
};

} // namespace pellamo
