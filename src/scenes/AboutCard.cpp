/*
 * Builds one settings card by stacking tappable rows at a running `top` offset: a row goes in at
 * `top`, then `top` grows by the row height, so a row that is left out leaves no gap. The two
 * document rows are unconditional, while the privacy options, rating and mail rows each depend on
 * a check made once, during the build. The card's height is set last, from where `top` ended.
 * Click handlers hold their targets as Refs and test them before use, so a tap on a row whose
 * target is gone does nothing.
 */
#include "scenes/AboutCard.h"

#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/sdk/ConsentController.h"
#include "platform/ui/UiImage.h"
#include "scenes/DocumentPage.h"
#include "scenes/PlaySceneParts.h"
#include "scenes/RatingDialogs.h"
#include "scenes/ServiceDialogs.h"
#include "scenes/SettingsWidgets.h"
#include "scenes/TweenButtons.h"
#include "services/ConsentStatusButton.h"
#include "services/DoYouLikeThisApp.h"
#include "services/HideRateButtonIfDisliked.h"
#include "services/MyRS.h"
#include "services/ParentalGateOpenURL.h"
#include "services/PellamoDocumentLinkButton.h"
#include "services/RateNowSign.h"
#include "services/RateThisGameStars.h"
#include "shell/LocalizeText.h"
#include "shell/MyPopupOpener.h"
#include "shell/MyTweenButton.h"

namespace pellamo {
namespace {

using platform::Color;
using platform::Node;
using playscene::StretchedChild;
using namespace settingsui;
using Document = PellamoDocumentLinkButton::DocumentType;

// The title's box ends this far below the card's top edge, and the first row starts there.
constexpr float kTitleHeight = 110.0f;
// The step from one row to the next; the tappable part of a row is 16 units shorter.
constexpr float kRowHeight = 150.0f;
constexpr Color kDocumentTint{0.36f, 0.45f, 0.62f, 1.0f};
constexpr Color kPrivacyTint{0.2f, 0.6f, 0.55f, 1.0f};
constexpr Color kRateTint{0.96f, 0.7f, 0.16f, 1.0f};
constexpr Color kMailTint{0.85f, 0.4f, 0.45f, 1.0f};
constexpr Color kBadgeRed{0.9f, 0.3f, 0.25f, 1.0f};
constexpr const char* kIconPolicy = "\xEF\x83\x9C";  // privacy
constexpr const char* kIconTerms = "\xEE\xA1\xB3";   // description
constexpr const char* kIconOptions = "\xEE\xA7\xA0"; // shield
constexpr const char* kIconStar = "\xEE\xA0\xB8";    // star
constexpr const char* kIconMail = "\xEE\x85\x98";    // mail

// A tappable row of `card` at `top`: icon, caption and chevron; a tap runs `action` (when set)
// and whatever the caller adds to the answered button.
MyTweenButton& LinkRow(Node& card, const std::string& name, float top, const char* icon, Color tint, const char* token,
                       std::function<void()> action) {
    Node& row = StretchedChild(card, name);
    // Raising the lower anchor to the card's top edge hangs the row from there, so the y of its
    // size is a plain height and the y of its position a distance down.
    row.SetAnchorMin({0, 1});
    row.SetPivot({0.5f, 1});
    // The whole row takes the tap but its top and bottom 8 units, so rows never touch.
    row.SetSizeDelta({0, kRowHeight - 16});
    // With `top` 110 the row covers 118 to 252 below the card's top; the next one, at 260, starts
    // at 268, which leaves 16 units between them.
    row.SetAnchoredPosition({0, -top - 8});
    // The clear image draws nothing, as the draw pass skips zero alpha, but it still counts among
    // the graphics that are hit-tested, so it gives the row its tap area.
    row.AddComponent<platform::UiImage>().color = Color::Clear();
    RowIcon(row, icon, tint);
    RowCaption(row, token, 200);
    Node& chevron = AnchoredChild(row, "Chevron", {1, 0.5f}, {80, 80}, {-36, 0});
    Label(chevron, kIconChevron, 64, kMutedText, kIconFont, platform::TextAnchor::MiddleCenter);
    return MakeTweenButton(row, std::move(action));
}

// The rate row's badge beside its chevron, which RateNowSign shows by the rating rules.
void RateBadge(MyTweenButton& click, MyPopupOpener& stars) {
    Node& row = click.node();
    Node& badge = AnchoredChild(row, "Rate Now Sign", {1, 0.5f}, {60, 60}, {-130, 0});
    Rounded(badge, 30, kBadgeRed, false);
    Label(StretchedChild(badge, "Icon"), kIconStar, 38, Color::White(), kIconFont, platform::TextAnchor::MiddleCenter);
    auto& sign = row.AddComponent<RateNowSign>();
    sign.badge = &badge;
    sign.checkOnStart = true;
    platform::Ref<RateNowSign> signRef(&sign);
    platform::Ref<MyPopupOpener> opener(&stars);
    // The request source is set before the popup opens, so it already reads Button when the rating
    // dialog appears. The sign and the opener are tested separately, so losing one does not stop
    // the other.
    click.m_OnClick.push_back([signRef, opener] {
        if (signRef) signRef->OnReviewDialogShown();
        RateThisGameStars::SetRateRequestSource(RateThisGameStars::RateRequestSource::Button);
        if (opener) opener->OpenPopup();
    });
}

// The rate button stays for players who liked the game (or when the game never asks), and only
// while the store page it leads to is set.
bool ShowsRateRow() {
    // A stored value of 0 or less keeps the row whatever the player answered. A positive one, such
    // as 3, needs a player who was asked and did not answer with dislike, so someone not asked yet
    // gets no row.
    const bool keptByAnswer = MyRS::GetInt("DoYouLikeThisGameRundays", 3) <= 0 ||
                              (DoYouLikeThisApp::IsUserAskedForRating() && !DoYouLikeThisApp::UserDislikeTheApp());
    return keptByAnswer && PellamoDocumentLinkButton::HasStorePage();
}

} // namespace

Node& BuildAboutCard(Node& column, Node& canvas) {
    // The height given here is provisional and is replaced once the rows are known.
    Node& card = Card(column, "About Card", 0, kRowHeight);
    Node& title = StretchedChild(card, "About_Title");
    title.SetAnchorMin({0, 1});
    title.SetPivot({0.5f, 1});
    // The two offsets leave a box 90 units high, from 20 to 110 below the card's top, inset by 44
    // on both sides.
    title.SetOffsetMin({44, -kTitleHeight});
    title.SetOffsetMax({-44, -20});
    Label(title, "", 40, kMutedText, kTitleFont, platform::TextAnchor::MiddleLeft);
    title.AddComponent<LocalizeText>();
    float top = kTitleHeight;
    platform::Ref<Node> root = canvas;
    // Makes the tap handler for one document type. Both lambdas capture by value, since the
    // handlers run long after this function has returned.
    auto document = [root](Document type) {
        return [root, type] {
            if (root) ShowDocument(*root, type);
        };
    };
    LinkRow(card, "Privacy Policy Row", top, kIconPolicy, kPrivacyTint, "Privacy_Policy",
            document(Document::PrivacyPolicy));
    top += kRowHeight;
    LinkRow(card, "Terms Row", top, kIconTerms, kDocumentTint, "Terms_Of_Service", document(Document::TermsOfService));
    top += kRowHeight;
    if (platform::ConsentController::IsPrivacyOptionsRequired()) {
        MyTweenButton& row =
            LinkRow(card, "Privacy Options Row", top, kIconOptions, kPrivacyTint, "Privacy_Options", nullptr);
        // The handler needs a component that lives on the row's own node, so the row is built
        // without an action and the handler is appended afterwards.
        platform::Ref<ConsentStatusButton> status(&row.node().AddComponent<ConsentStatusButton>());
        row.m_OnClick.push_back([status] {
            if (status) status->ShowConsentStatusDialog();
        });
        top += kRowHeight;
    }
    if (ShowsRateRow()) {
        MyTweenButton& row = LinkRow(card, "Rate Row", top, kIconStar, kRateTint, "Rate_Now", nullptr);
        // The rating flow is built over the canvas only when the row is shown, and the row's tap
        // opens the popup it returns.
        RateBadge(row, BuildRatingFlow(canvas));
        row.node().AddComponent<HideRateButtonIfDisliked>();
        top += kRowHeight;
    }
    if (PellamoDocumentLinkButton::HasContact()) {
        // The mail leaves the game, so it passes the parental gate when the settings say so.
        platform::Ref<ParentalGateOpenURL> gate(&BuildParentalGateLinkOpener(canvas));
        LinkRow(card, "Contact Row", top, kIconMail, kMailTint, "Feedback_Button", [gate] {
            // The address is looked up at the tap rather than at the build, so the handler uses
            // the value current at that moment.
            const std::string address = PellamoDocumentLinkButton::DocumentAddress(Document::Contact);
            platform::Log::Info("Opening URL: " + address);
            if (gate) gate->OpenURL(address);
        });
        top += kRowHeight;
    }
    // Two rows give 110 + 300 + 16 = 426 units, and all five give 876; the 16 is the margin below
    // the last row.
    card.SetSizeDelta({kCardWidth, top + 16});
    return card;
}

} // namespace pellamo
