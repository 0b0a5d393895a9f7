#include "scenes/ServiceDialogs.h"

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/ui/TextScale.h"
#include "platform/ui/UiImage.h"
#include "scenes/DialogParts.h"
#include "scenes/DocumentPage.h"
#include "scenes/TweenButtons.h"
#include "services/AdManPellamo.h"
#include "services/BannerAreaSpacer.h"
#include "services/ParentalGate.h"
#include "services/ParentalGateDigit.h"
#include "services/ParentalGateOpenURL.h"
#include "shell/MyPopup.h"
#include "shell/MyPopupOpener.h"
#include "shell/TweenWhenShownDelay.h"
#include "platform/ui/OpenCloseTween.h"
#include "services/PellamoDocumentLinkButton.h"
#include "services/TermsAndPrivacyDialog.h"
#include "shell/MyTweenButton.h"

namespace pellamo {
using namespace dialog;

TermsAndPrivacyDialog& BuildTermsAndPrivacyDialog(platform::Node& canvas) {
    platform::Node& root = StretchedChild(canvas, "Terms And Privacy Dialog");
    root.AddComponent<platform::UiImage>().color = kDim; // takes every tap meant for the menu
    auto& terms = root.AddComponent<TermsAndPrivacyDialog>();
    platform::Node& card = Card(root, "Card", {900, 880});
    platform::Node& badge = AnchoredChild(card, "Badge", {0.5f, 1}, {150, 150}, {0, -50});
    Rounded(badge, 75, kGreen, false);
    Icon(StretchedChild(badge, "Icon"), ui::kIconPieces, 96, platform::Color::White()); // a puzzle piece
    TokenLabel(AnchoredChild(card, "Terms_Title", {0.5f, 1}, {800, 90}, {0, -215}), "Terms_Title", 60, kInk, true);
    auto& text = TokenLabel(AnchoredChild(card, "Terms_Text", {0.5f, 1}, {780, 250}, {0, -315}), "Terms_Text", 38,
                            kMuted, false);
    // At a larger text size the text takes the lines it needs and the card grows below it.
    const float textHeight = ui::GrownHeight(text, 250);
    text.node().SetSizeDelta({780, textHeight});
    // The links grow too, upwards from where they stand above the accept button.
    const float linkHeight = 100 * platform::TextScale::Factor();
    const float linkY = 162 + linkHeight / 2;
    card.SetSizeDelta({900, 880 + textHeight - 250 + linkHeight - 100});
    // The documents open on a page over the dialog, which stays waiting underneath.
    platform::Ref<platform::Node> page = canvas;
    platform::Node& privacyLink = TextLink(card, "Privacy_Policy", {0.5f, 0}, {380, 100}, {-200, linkY}, [page] {
        if (page) ShowDocument(*page, PellamoDocumentLinkButton::DocumentType::PrivacyPolicy);
    });
    platform::Node& termsLink = TextLink(card, "Terms_Of_Service", {0.5f, 0}, {380, 100}, {200, linkY}, [page] {
        if (page) ShowDocument(*page, PellamoDocumentLinkButton::DocumentType::TermsOfService);
    });
    for (platform::Node* link : {&privacyLink, &termsLink}) link->SetSizeDelta({380, linkHeight});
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

namespace {
void DigitKey(platform::Node& pad, int digit, float x, float y) {
    platform::Node& key = AnchoredChild(pad, "Digit " + std::to_string(digit), {0, 0}, {140, 120}, {x, y});
    key.SetPivot({0, 0});
    Rounded(key, 28, kBlue, true);
    PlainLabel(StretchedChild(key, "Label"), std::to_string(digit), 60, platform::Color::White(), true);
    platform::Ref<ParentalGateDigit> handler(&key.AddComponent<ParentalGateDigit>());
    handler->digit = digit;
    MakeTweenButton(key, [handler] {
        if (handler) handler->OnButtonPressed();
    });
}
} // namespace

MyPopup& ParentalGatePopupTemplate(platform::Node& parent) {
    MyPopup& popup = PopupCard(parent, "Parental Gate", {900, 880});
    platform::Node& card = popup.node();
    auto& gate = card.AddComponent<ParentalGate>();
    // The texts stack from the top, each as high as the player's text size needs; the card grows.
    float top = 50;
    auto stack = [&](platform::Text& text, float height, float gap) {
        const float needed = ui::GrownHeight(text, height);
        text.node().SetSizeDelta({text.node().sizeDelta().x, needed});
        text.node().SetAnchoredPosition({0, -top});
        top += needed + gap;
        return &text;
    };
    const float titleWidth = platform::TextScale::Factor() > 1.0f ? 800.0f : 700.0f;
    stack(TokenLabel(AnchoredChild(card, "Gate_Title", {0.5f, 1}, {titleWidth, 90}, {0, -50}), "Gate_Title", 56, kInk,
                     true),
          90, 5);
    stack(TokenLabel(AnchoredChild(card, "Gate_Text", {0.5f, 1}, {800, 80}, {0, -145}), "Gate_Text", 36, kMuted, false),
          80, 10);
    // The digits are set later; a line of digits is as high as the title's.
    gate.challengeLabel = stack(
        PlainLabel(AnchoredChild(card, "Challenge", {0.5f, 1}, {800, 90}, {0, -235}), "", 64, kGreen, true), 90, 5);
    gate.enteredLabel =
        stack(PlainLabel(AnchoredChild(card, "Entered", {0.5f, 1}, {400, 90}, {0, -330}), "", 64, kInk, true), 90, 0);
    card.SetSizeDelta({900, top + 460});
    platform::Node& pad = AnchoredChild(card, "Keypad", {0.5f, 0}, {780, 260}, {0, 60});
    for (int d = 0; d < 10; ++d) DigitKey(pad, (d + 1) % 10, static_cast<float>(d % 5) * 160.0f, d < 5 ? 140.0f : 0.0f);
    platform::Ref<ParentalGate> owner(&gate);
    CloseCross(card, [owner] {
        if (owner) owner->Cancel();
    });
    return popup;
}

ParentalGateOpenURL& BuildParentalGateLinkOpener(platform::Node& canvas) {
    platform::Node& node = canvas.AddChild("Parental Gate Opener");
    node.AddComponent<MyPopupOpener>().popupTemplate = ParentalGatePopupTemplate;
    return node.AddComponent<ParentalGateOpenURL>();
}

} // namespace pellamo
