#include "scenes/ServiceDialogs.h"

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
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
#include "shell/LocalizeText.h"
#include "shell/MyLang.h"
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
    // At a larger text size a landscape screen gives the card its width rather than a height it
    // does not have.
    const bool wide = platform::TextScale::Factor() > 1.0f && platform::Screen::width() > platform::Screen::height();
    const float width = wide ? 1500.0f : 900.0f;
    platform::Node& card = Card(root, "Card", {width, 880});
    platform::Node& badge = AnchoredChild(card, "Badge", {0.5f, 1}, {150, 150}, {0, -50});
    Rounded(badge, 75, kGreen, false);
    Icon(StretchedChild(badge, "Icon"), ui::kIconPieces, 96, platform::Color::White()); // a puzzle piece
    auto& title = TokenLabel(AnchoredChild(card, "Terms_Title", {0.5f, 1}, {width - 100, 90}, {0, -215}), "Terms_Title",
                             60, kInk, true);
    auto& text = TokenLabel(AnchoredChild(card, "Terms_Text", {0.5f, 1}, {width - 120, 250}, {0, -315}), "Terms_Text",
                            38, kMuted, false);
    // At a larger text size the title and the text take the lines they need and the card grows
    // below them; they are measured in the current language now, before their texts follow it.
    title.SetText(MyLang::Get("Terms_Title"));
    text.SetText(MyLang::Get("Terms_Text"));
    // The text's box is at least its normal height and no taller than its lines.
    const float titleHeight = ui::GrownHeight(title, 90);
    const float textHeight = ui::GrownHeight(text, 250 / platform::TextScale::Factor());
    title.node().SetSizeDelta({width - 100, titleHeight});
    text.node().SetSizeDelta({width - 120, textHeight});
    text.node().SetAnchoredPosition({0, -315 - (titleHeight - 90)});
    // The links grow too, upwards from where they stand above the accept button.
    const float linkHeight = 100 * platform::TextScale::Factor();
    constexpr float linkY = 212;
    card.SetSizeDelta({width, 880 + titleHeight - 90 + textHeight - 250 + linkHeight - 100});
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

// The ad manager gets a root of its own beside the canvas. It stores the dialog's address, so the
// dialog has to outlive its use there.
void BuildAdSchedule(platform::Scene& scene, TermsAndPrivacyDialog& dialog) {
    scene.CreateRoot("Ad Manager").AddComponent<AdManPellamo>().termsDialog = &dialog;
}

void BuildBannerAreaSpacer(platform::Node& canvas) {
    canvas.AddChild("Banner Area Spacer").AddComponent<BannerAreaSpacer>();
}

namespace {
void DigitKey(platform::Node& pad, int digit, float x, float y) {
    platform::Node& key = AnchoredChild(pad, "Digit " + std::to_string(digit), {0, 0}, {140, 120}, {x, y});
    // The pivot is the key's lower left corner, so `x` and `y` give that corner's distance from
    // the keypad's lower left corner.
    key.SetPivot({0, 0});
    Rounded(key, 28, kBlue, true);
    PlainLabel(StretchedChild(key, "Label"), std::to_string(digit), 60, platform::Color::White(), true);
    platform::Ref<ParentalGateDigit> handler(&key.AddComponent<ParentalGateDigit>());
    // The component carries the digit, so the click handler needs no argument and is the same for
    // all keys.
    handler->digit = digit;
    MakeTweenButton(key, [handler] {
        if (handler) handler->OnButtonPressed();
    });
}
} // namespace

MyPopup& ParentalGatePopupTemplate(platform::Node& parent) {
    // As the terms dialog: at a larger text size a landscape screen gives the card its width.
    const bool wide = platform::TextScale::Factor() > 1.0f && platform::Screen::width() > platform::Screen::height();
    const float width = wide ? 1500.0f : 900.0f;
    MyPopup& popup = PopupCard(parent, "Parental Gate", {width, 880});
    platform::Node& card = popup.node();
    auto& gate = card.AddComponent<ParentalGate>();
    // The texts stack from the top, each as high as the player's text size needs; the card grows.
    float top = 50;
    auto stack = [&](platform::Text& text, float height, float gap) {
        // Measured in the player's language now, before the text follows it.
        if (const auto* localize = text.node().GetComponent<LocalizeText>())
            text.SetText(MyLang::Get(localize->Token()));
        const float needed = ui::GrownHeight(text, height);
        text.node().SetSizeDelta({text.node().sizeDelta().x, needed});
        text.node().SetAnchoredPosition({0, -top});
        top += needed + gap;
        return &text;
    };
    // The title keeps clear of the close cross at the card's top right.
    const float titleWidth = width - 200;
    stack(TokenLabel(AnchoredChild(card, "Gate_Title", {0.5f, 1}, {titleWidth, 90}, {0, -50}), "Gate_Title", 56, kInk,
                     true),
          90, 5);
    stack(TokenLabel(AnchoredChild(card, "Gate_Text", {0.5f, 1}, {width - 100, 80}, {0, -145}), "Gate_Text", 36, kMuted,
                     false),
          80, 10);
    // The digits are set later; a line of digits is as high as the title's.
    gate.challengeLabel = stack(
        PlainLabel(AnchoredChild(card, "Challenge", {0.5f, 1}, {800, 90}, {0, -235}), "", 64, kGreen, true), 90, 5);
    gate.enteredLabel =
        stack(PlainLabel(AnchoredChild(card, "Entered", {0.5f, 1}, {400, 90}, {0, -330}), "", 64, kInk, true), 90, 0);
    card.SetSizeDelta({width, top + 460});
    platform::Node& pad = AnchoredChild(card, "Keypad", {0.5f, 0}, {780, 260}, {0, 60});
    for (int d = 0; d < 10; ++d) DigitKey(pad, (d + 1) % 10, static_cast<float>(d % 5) * 160.0f, d < 5 ? 140.0f : 0.0f);
    platform::Ref<ParentalGate> owner(&gate);
    CloseCross(card, [owner] {
        if (owner) owner->Cancel();
    });
    return popup;
}

// The popup opener and the link component share one node; the opener is added first and already
// holds its template when the link component arrives.
ParentalGateOpenURL& BuildParentalGateLinkOpener(platform::Node& canvas) {
    platform::Node& node = canvas.AddChild("Parental Gate Opener");
    node.AddComponent<MyPopupOpener>().popupTemplate = ParentalGatePopupTemplate;
    return node.AddComponent<ParentalGateOpenURL>();
}

} // namespace pellamo
