#pragma once
// PellamoDocumentLinkButton: opens one of the maker's documents (privacy policy, terms of
// service, the support mail) or the store pages. Addresses are build settings, replaceable per
// install through the preferences ("PrivacyPolicyUrl", "TermsOfServiceUrl", "ContactMail"); links
// go to the system's link handler, which opens only https and mailto addresses here.

#include <string>

#include "platform/core/Component.h"

namespace pellamo {

class PellamoDocumentLinkButton : public platform::Component {
public:
    enum class DocumentType : int { PrivacyPolicy = 0, TermsOfService = 1, Contact = 2 };

    static constexpr const char* kPrivacyPolicyUrl = "https://pellamo.example/privacy";
    static constexpr const char* kTermsOfServiceUrl = "https://pellamo.example/terms";
    static constexpr const char* kContactMail = "support@pellamo.example";
    static constexpr const char* kRateAppUrl = "https://pellamo.example/store/jigsaw";
    static constexpr const char* kDeveloperAppsUrl = "https://pellamo.example/store";

    /// Scene data: what OpenDocument() opens.
    DocumentType documentType = DocumentType::PrivacyPolicy;

    /// The address of `type` ("" for a value outside the list).
    static std::string DocumentAddress(DocumentType type);
    /// Opens `type`'s address and logs "Opening URL: " + address; answers whether it was opened.
    static bool OpenDocument(DocumentType type);
    /// Opens the configured document.
    bool OpenDocument() { return OpenDocument(documentType); }
    static bool OpenPrivacyPolicy() { return OpenDocument(DocumentType::PrivacyPolicy); }
    static bool OpenTermsOfService() { return OpenDocument(DocumentType::TermsOfService); }
    static bool OpenContact() { return OpenDocument(DocumentType::Contact); }
    /// The store page of the game (logged as "Opening App Rate URL: ...").
    static bool OpenRateApp();
    /// The maker's page of games (logged as "Opening All Developer Apps URL: ...").
    static bool OpenAllDeveloperApps();
};

} // namespace pellamo
