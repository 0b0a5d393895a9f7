/*
 * Turns preference settings into outside addresses and passes them to the system's link handler.
 * An address is read and checked again at each call, and a missing or unfit setting becomes "".
 * Open() answers false for "" without calling the handler, so the header's HasContact() and
 * HasStorePage() apply the same checks as the calls that open those links.
 */
#include "services/PellamoDocumentLinkButton.h"

#include <cctype>
#include <cstdio>

#include "catalogue/AppVersion.h"
#include "platform/core/Log.h"
#include "platform/io/Prefs.h"
#include "platform/sdk/LinkOpener.h"
#include "shell/GameInfo.h"
#include "shell/LangCode.h"
#include "shell/MyLang.h"

namespace pellamo {
namespace {
// Percent-encodes everything but the unreserved characters, as a mail subject needs.
std::string Encode(const std::string& text) {
    std::string out;
    // The loop variable is unsigned because std::isalnum is undefined for negative values, which a
    // plain char can hold for bytes of non-ASCII text. Such text is escaped byte by byte.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Holds '%', two hex digits and the closing zero, so '[' becomes "%5B".
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

// A web address setting: an http or https address the link handler accepts, else "".
std::string WebSetting(const char* key) {
    const std::string value = platform::Prefs::GetString(key, "");
    const bool web = value.starts_with("https://") || value.starts_with("http://");
    return web && platform::LinkOpener::IsAllowed(value) ? value : std::string();
}

// The support mail: a plain address (one '@', nothing that would start a query or a header).
std::string MailSetting() {
    const std::string value = platform::Prefs::GetString(PellamoDocumentLinkButton::kContactMailKey, "");
    const auto at = value.find('@');
    // The '@' needs text on both sides: "a@b" has at = 1 and 2 < 3 passes, while "a@" fails on 2 <
    // 2.
    const bool plain = value.size() <= 254 && at != std::string::npos && at > 0 && at + 1 < value.size() &&
                       value.find_first_of("?&#/:%, <>\"\\", 0) == std::string::npos &&
                       value.find('@', at + 1) == std::string::npos &&
                       platform::LinkOpener::IsAllowed("mailto:" + value);
    return plain ? value : std::string();
}

bool Open(const std::string& prefix, const std::string& address) {
    platform::Log::Info(prefix + address);
    return !address.empty() && platform::LinkOpener::Open(address);
}
} // namespace

std::string PellamoDocumentLinkButton::DocumentAddress(DocumentType type) {
    switch (type) {
    case DocumentType::PrivacyPolicy: return WebSetting(kPrivacyPolicyUrlKey);
    case DocumentType::TermsOfService: return WebSetting(kTermsOfServiceUrlKey);
    case DocumentType::Contact: {
        const std::string mail = MailSetting();
        if (mail.empty()) return "";
        const std::string appName = "Android-" + std::string(kGameName) + "-" + LangCodeName(MyLang::Language());
        const std::string subject = "[" + appName + ", v" + AppVersion::Version() + "]";
        // Only the subject is encoded: MailSetting() has already refused '?', '&' and '#' in the
        // address, while the subject holds brackets, a comma and a space (", v" becomes
        // "%2C%20v").
        return "mailto:" + mail + "?subject=" + Encode(subject);
    }
    }
    return "";
}

std::string PellamoDocumentLinkButton::StorePageAddress() {
    return WebSetting(kStorePageUrlKey);
}

bool PellamoDocumentLinkButton::OpenDocument(DocumentType type) {
    return Open("Opening URL: ", DocumentAddress(type));
}

bool PellamoDocumentLinkButton::OpenRateApp() {
    return Open("Opening App Rate URL: ", StorePageAddress());
}

bool PellamoDocumentLinkButton::OpenAllDeveloperApps() {
    return Open("Opening All Developer Apps URL: ", WebSetting(kDeveloperPageUrlKey));
}

} // namespace pellamo
