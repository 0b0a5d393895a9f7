#pragma once
// TermsAndPrivacyConsent: whether the player accepted the terms and privacy notice, kept in the
// preferences as "TermsAndPrivacyAccepted" (1 = accepted). Analytics sends nothing to a collector
// and adverts stay away until it is accepted; the terms dialog writes it. Main thread only.

#include "platform/core/Event.h"

namespace pellamo {

class TermsAndPrivacyConsent {
public:
    /// The preference key.
    static constexpr const char* kKey = "TermsAndPrivacyAccepted";
    /// Invoked each time SetAccepted(true) is written.
    static inline platform::Event<> OnAccepted;

    /// True when "TermsAndPrivacyAccepted" is 1.
    static bool IsAccepted();
    /// Stores 1 or 0 and flushes the preferences at once; true also invokes OnAccepted.
    static void SetAccepted(bool accepted);
};

} // namespace pellamo
