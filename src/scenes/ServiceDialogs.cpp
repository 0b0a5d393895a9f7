#include "scenes/ServiceDialogs.h"

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiImage.h"
#include "scenes/DialogParts.h"
#include "scenes/TweenButtons.h"
#include "services/AdManPellamo.h"
#include "services/BannerAreaSpacer.h"
#include "services/ConsentStatusButton.h"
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

namespace {
// The popup's grow-in and shrink-away, as the message popup has.
MyPopup& PopupCard(platform::Node& parent, const std::string& name, platform::Vector2 size) {
    platform::Node& card = Card(parent, name, size);
    auto& tween = card.AddComponent<platform::OpenCloseTween>();
    tween.closedPose.scale = {0, 0, 1};
    tween.openDuration = 0.35f;
    tween.closeDuration = 0.25f;
    tween.openEase = platform::TweenEase::BackOut;
    tween.closeEase = platform::TweenEase::BackIn;
    card.AddComponent<TweenWhenShownDelay>();
    return card.AddComponent<MyPopup>();
}

void CloseCross(platform::Node& card, std::function<void()> action) {
    platform::Node& close = Anchored(card, "Close Button", {1, 1}, {96, 96}, {-24, -24});
    Rounded(close, 48, {kInk.r, kInk.g, kInk.b, 0.12f}, true);
    Icon(Stretched(close, "Icon"), "\xEE\x97\x8D", 60, kInk); // close
    MakeTweenButton(close, std::move(action));
}

void DigitKey(platform::Node& pad, int digit, float x, float y) {
    platform::Node& key = Anchored(pad, "Digit " + std::to_string(digit), {0, 0}, {140, 120}, {x, y});
    key.SetPivot({0, 0});
    Rounded(key, 28, kBlue, true);
    PlainLabel(Stretched(key, "Label"), std::to_string(digit), 60, platform::Color::White(), true);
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
    TokenLabel(Anchored(card, "Gate_Title", {0.5f, 1}, {700, 90}, {0, -50}), "Gate_Title", 56, kInk, true);
    TokenLabel(Anchored(card, "Gate_Text", {0.5f, 1}, {800, 80}, {0, -145}), "Gate_Text", 36, kMuted, false);
    gate.challengeLabel = &PlainLabel(Anchored(card, "Challenge", {0.5f, 1}, {800, 90}, {0, -235}), "", 64, kGreen, true);
    gate.enteredLabel = &PlainLabel(Anchored(card, "Entered", {0.5f, 1}, {400, 90}, {0, -330}), "", 64, kInk, true);
    platform::Node& pad = Anchored(card, "Keypad", {0.5f, 0}, {780, 260}, {0, 60});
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
