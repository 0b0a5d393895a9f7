/*
 * Builds the address of a document or store page, logs it and hands it to LinkOpener. Document
 * addresses come from a preference when one is set, otherwise from the class constants; the store
 * pages use their constants directly.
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
    // Unsigned bytes keep std::isalnum defined and make a UTF-8 byte such as 0xC3 print as %C3
    // instead of a sign-extended number.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for '%', two hex digits and the terminator: a space becomes %20 and '[' becomes
            // %5B.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

// An empty preference counts as unset, so storing "" brings the fallback back.
std::string Setting(const char* key, const char* fallback) {
    const std::string value = platform::Prefs::GetString(key, "");
    return value.empty() ? fallback : value;
}

// The address is logged even when it is empty, but an empty one never reaches LinkOpener and
// answers false.
bool Open(const std::string& prefix, const std::string& address) {
    platform::Log::Info(prefix + address);
    return !address.empty() && platform::LinkOpener::Open(address);
}
} // namespace

std::string PellamoDocumentLinkButton::DocumentAddress(DocumentType type) {
    switch (type) {
    case DocumentType::PrivacyPolicy: return Setting("PrivacyPolicyUrl", kPrivacyPolicyUrl);
    case DocumentType::TermsOfService: return Setting("TermsOfServiceUrl", kTermsOfServiceUrl);
    // Only the subject is encoded, so the "?subject=" separator stays intact; the ", v" before the
    // version becomes "%2C%20v".
    case DocumentType::Contact: {
        const std::string appName = "Android-" + std::string(kGameName) + "-" + LangCodeName(MyLang::Language());
        const std::string subject = "[" + appName + ", v" + AppVersion::Version() + "]";
        return "mailto:" + Setting("ContactMail", kContactMail) + "?subject=" + Encode(subject);
    }
    }
    // Reached only by a value cast from outside the enum; Open() then answers false for the empty
    // address.
    return "";
}

bool PellamoDocumentLinkButton::OpenDocument(DocumentType type) {
    return Open("Opening URL: ", DocumentAddress(type));
}

bool PellamoDocumentLinkButton::OpenRateApp() {
    return Open("Opening App Rate URL: ", kRateAppUrl);
}

bool PellamoDocumentLinkButton::OpenAllDeveloperApps() {
    return Open("Opening All Developer Apps URL: ", kDeveloperAppsUrl);
}

} // namespace pellamo
