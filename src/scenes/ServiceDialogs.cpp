#include "scenes/ServiceDialogs.h"

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiImage.h"
#include "scenes/DialogParts.h"
#include "services/AdManPellamo.h"
#include "services/BannerAreaSpacer.h"
#include "services/ConsentStatusButton.h"
#include "services/PellamoDocumentLinkButton.h"
#include "services/TermsAndPrivacyDialog.h"
#include "shell/MyTweenButton.h"

namespace pellamo {
using namespace dialog;

TermsAndPrivacyDialog& BuildTermsAndPrivacyDialog(platform::Node& canvas) {
    platform::Node& root = Stretched(canvas, "Terms And Privacy Dialog");
    root.AddComponent<platform::UiImage>().color = kDim; // takes every tap meant for the menu
    auto& terms = root.AddComponent<TermsAndPrivacyDialog>();
    platform::Node& card = Card(root, "Card", {900, 880});
    platform::Node& badge = Anchored(card, "Badge", {0.5f, 1}, {150, 150}, {0, -50});
    Rounded(badge, 75, kGreen, false);
    Icon(Stretched(badge, "Icon"), "\xEE\xA1\xBB", 96, platform::Color::White()); // a puzzle piece
    TokenLabel(Anchored(card, "Terms_Title", {0.5f, 1}, {800, 90}, {0, -215}), "Terms_Title", 60, kInk, true);
    TokenLabel(Anchored(card, "Terms_Text", {0.5f, 1}, {780, 250}, {0, -315}), "Terms_Text", 38, kMuted, false);
    TextLink(card, "Privacy_Policy", {0.5f, 0}, {380, 84}, {-200, 220}, [] { PellamoDocumentLinkButton::OpenPrivacyPolicy(); });
    TextLink(card, "Terms_Of_Service", {0.5f, 0}, {380, 84}, {200, 220}, [] { PellamoDocumentLinkButton::OpenTermsOfService(); });
    platform::Ref<TermsAndPrivacyDialog> owner(&terms);
    PillButton(card, "Accept Button", "Terms_Accept", {0.5f, 0}, {520, 120}, {0, 60}, kGreen, [owner] {
        if (owner) owner->OnAccept();
    });
    root.SetActive(false);
    return terms;
}

void BuildAdSchedule(platform::Scene& scene, TermsAndPrivacyDialog& dialog) {
    scene.CreateRoot("Ad Manager").AddComponent<AdManPellamo>().termsDialog = &dialog;
}

void BuildBannerAreaSpacer(platform::Node& canvas) {
    canvas.AddChild("Banner Area Spacer").AddComponent<BannerAreaSpacer>();
}

platform::Node& BuildPrivacyOptionsButton(platform::Node& parent) {
    platform::Node& button = PillButton(parent, "Privacy Options Button", "Privacy_Options", {0.5f, 0.5f}, {560, 110},
                                        {}, kBlue, nullptr);
    platform::Ref<ConsentStatusButton> status(&button.AddComponent<ConsentStatusButton>());
    if (auto* tween = button.GetComponent<MyTweenButton>()) tween->m_OnClick.push_back([status] {
        if (status) status->ShowConsentStatusDialog();
    });
    return button;
}

} // namespace pellamo
