#pragma once
// PellamoDocumentLinkButton: the outside addresses of the game's document links: the support
// mail, the store's page of the game and the maker's page of games. The privacy policy and the
// terms ship inside the game (the document page shows them); an outside address for them is used
// only when one is configured. Every address is a setting in the preferences ("ContactMail",
// "StorePageUrl", "DeveloperPageUrl", "PrivacyPolicyUrl", "TermsOfServiceUrl") with no built-in
// default, so a button whose address is unset hides instead of opening a dead link. Links go to
// the system's link handler, which opens only http, https and mailto addresses.

#include <string>

#include "platform/core/Component.h"

namespace pellamo {

class PellamoDocumentLinkButton : public platform::Component {
public:
    enum class DocumentType : int { PrivacyPolicy = 0, TermsOfService = 1, Contact = 2 };

    static constexpr const char* kPrivacyPolicyUrlKey = "PrivacyPolicyUrl";
    static constexpr const char* kTermsOfServiceUrlKey = "TermsOfServiceUrl";
    static constexpr const char* kContactMailKey = "ContactMail";
    static constexpr const char* kStorePageUrlKey = "StorePageUrl";
    static constexpr const char* kDeveloperPageUrlKey = "DeveloperPageUrl";

    /// Scene data: what OpenDocument() opens.
    DocumentType documentType = DocumentType::PrivacyPolicy;

    /// The address of `type` ("" when its setting is unset or unusable, or for a value outside
    /// the list).
    static std::string DocumentAddress(DocumentType type);
    /// Opens `type`'s address and logs "Opening URL: " + address; answers whether it was opened.
    static bool OpenDocument(DocumentType type);
    /// Opens the configured document.
    bool OpenDocument() { return OpenDocument(documentType); }
    static bool OpenPrivacyPolicy() { return OpenDocument(DocumentType::PrivacyPolicy); }
    static bool OpenTermsOfService() { return OpenDocument(DocumentType::TermsOfService); }
    static bool OpenContact() { return OpenDocument(DocumentType::Contact); }
    /// True when a support mail address is set, so a contact button has somewhere to go.
    static bool HasContact() { return !DocumentAddress(DocumentType::Contact).empty(); }
    /// The store page of the game ("" when unset).
    static std::string StorePageAddress();
    /// True when the store page is set, so a rate button has somewhere to go.
    static bool HasStorePage() { return !StorePageAddress().empty(); }
    /// The store page of the game (logged as "Opening App Rate URL: ..."); false when unset.
    static bool OpenRateApp();
    /// The maker's page of games (logged as "Opening All Developer Apps URL: ..."); false when unset.
    static bool OpenAllDeveloperApps();
};

} // namespace pellamo
