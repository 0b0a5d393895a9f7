/*
 * Keeps the acceptance flag in the preferences and raises the event on acceptance; the first call
 * of either method registers the reset that empties the event.
 */
#include "services/TermsAndPrivacyConsent.h"

#include "platform/core/ProcessState.h"
#include "platform/io/Prefs.h"

namespace pellamo {
namespace {
void EnsureRegistered() {
    static const bool registered = [] {
        platform::RegisterProcessStateReset([] { TermsAndPrivacyConsent::OnAccepted.Clear(); });
        return true;
    }();
    (void)registered;
}
} // namespace

bool TermsAndPrivacyConsent::IsAccepted() {
    EnsureRegistered();
    return platform::Prefs::GetInt(kKey, 0) == 1;
}

void TermsAndPrivacyConsent::SetAccepted(bool accepted) {
    EnsureRegistered();
    platform::Prefs::SetInt(kKey, accepted ? 1 : 0);
    // Flushed before the event, so a listener that asks IsAccepted reads the new value.
    platform::Prefs::Save();
    if (accepted) OnAccepted.Invoke();
}

} // namespace pellamo
