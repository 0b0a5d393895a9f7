/*
 * Builds the popups of the rating flow and the openers that show them. BuildRatingFlow makes the
 * review and feedback openers first, because the star popup's template captures both and hands
 * them to its dialog component. An opener only stores its template, and the cards and buttons come
 * into being when that template is called with a parent. Button handlers hold references to the
 * popup or its dialog component and test them before use, since a handler may run after its target
 * is gone.
 */
#include "scenes/RatingDialogs.h"

#include <string>

#include "menus/UiPalette.h"
#include "platform/core/Node.h"
#include "platform/ui/OpenCloseTween.h"
#include "platform/ui/UiImage.h"
#include "scenes/DialogParts.h"
#include "scenes/TweenButtons.h"
#include "services/DoYouLikeThisApp.h"
#include "services/DoYouLikeThisAppDialog.h"
#include "services/PellamoDocumentLinkButton.h"
#include "services/RateNowSign.h"
#include "services/RateThisGameStars.h"
#include "services/RatingStar.h"
#include "services/RatingStars.h"
#include "shell/MyPopup.h"
#include "shell/MyPopupOpener.h"
#include "shell/MyTweenButton.h"
#include "shell/TweenWhenShownDelay.h"

namespace pellamo {
using namespace dialog;

namespace {
constexpr const char* kStarOutline = "\xEE\xA0\xBA"; // star_border
constexpr const char* kStarFilled = ui::kIconStar;

// The corner radius of 70 is half the side of 140, which makes the badge a circle. It hangs from
// the middle of the card's top edge.
void Badge(platform::Node& card, const char* glyph, platform::Color color) {
    platform::Node& badge = AnchoredChild(card, "Badge", {0.5f, 1}, {140, 140}, {0, -50});
    Rounded(badge, 70, color, false);
    Icon(StretchedChild(badge, "Icon"), glyph, 90, platform::Color::White());
}

// A popup with a badge, a message and one action button; the button runs `action` and closes.
MyPopup& ActionPopup(platform::Node& parent, const std::string& name, const char* glyph, const char* textToken,
                     const char* buttonToken, bool available, std::function<void()> action) {
    // The caller's `action` is moved into the button's handler, so it lives on after this function
    // returns. `available` is read once, while the popup is being built, so a later change does
    // not show in a popup that already exists.
    MyPopup& popup = PopupCard(parent, name, {900, 700});
    platform::Node& card = popup.node();
    Badge(card, glyph, kGold);
    // The token serves both as the node's name and as the key of the text.
    TokenLabel(AnchoredChild(card, textToken, {0.5f, 1}, {780, 200}, {0, -220}), textToken, 44, kInk, true);
    platform::Ref<MyPopup> owner(&popup);
    // The action runs before the popup is closed, and an empty action is skipped. The popup is
    // tested only after the action, which may itself have removed it.
    platform::Node& button = PillButton(card, "Action Button", buttonToken, {0.5f, 0}, {560, 120}, {0, 70}, kGreen,
                                        [owner, action = std::move(action)] {
                                            if (action) action();
                                            if (owner) owner->Close();
                                        });
    // Without a target for the action only the button is hidden; the message and the close cross
    // still work.
    button.SetActive(available);
    CloseCross(card, [owner] {
        if (owner) owner->Close();
    });
    return popup;
}

// The visit is reported to RateNowSign right after the store page call, and then the shared
// handler closes the popup. The cross closes without reporting a visit.
MyPopup& ReviewPopupTemplate(platform::Node& parent) {
    return ActionPopup(parent, "Review Popup", "\xEE\xA1\xBD", "Review_Text", "Review_Button",
                       PellamoDocumentLinkButton::HasStorePage(), [] { // favorite
                           PellamoDocumentLinkButton::OpenRateApp();
                           RateNowSign::OnReviewLinkVisited();
                       });
}

MyPopup& FeedbackPopupTemplate(platform::Node& parent) {
    return ActionPopup(parent, "Feedback Popup", "\xEE\x85\x98", "Feedback_Text", "Feedback_Button",
                       PellamoDocumentLinkButton::HasContact(), [] { // mail
                           PellamoDocumentLinkButton::OpenContact();
                       });
}

// The holder is 5 * 130 + 4 * 16 = 714 units wide, and stars are placed 130 + 16 = 146 apart. The
// fifth star is offset by 4 * 146 = 584, and 584 + 130 = 714 ends exactly at the holder's width. A
// change to the star size or the gap must be made in both places.
void StarRow(platform::Node& card, RatingStars& row) {
    platform::Node& holder = AnchoredChild(card, "Stars", {0.5f, 0.5f}, {5 * 130 + 4 * 16, 130}, {0, 10});
    for (int i = 0; i < 5; ++i) {
        platform::Node& node = AnchoredChild(holder, "Star " + std::to_string(i + 1), {0, 0.5f}, {130, 130},
                                             {static_cast<float>(i) * 146.0f, 0});
        node.AddComponent<platform::UiImage>().color = {1, 1, 1, 0}; // the tap target
        // The filled star is added after the outline and covers it at the same size, so switching
        // the filled node on or off is enough to change the star's look.
        Icon(StretchedChild(node, "Outline"), kStarOutline, 120, kGold);
        platform::Node& filled = StretchedChild(node, "Filled");
        Icon(filled, kStarFilled, 120, kGold);
        auto& star = node.AddComponent<RatingStar>();
        // Star and row are linked both ways: the star reports to its row, and the row lists its
        // stars from left to right, so their order in the list matches the order on screen.
        star.filled = &filled;
        star.row = &row;
        row.stars.emplace_back(&star);
        platform::Ref<RatingStar> ref(&star);
        MakeTweenButton(node, [ref] {
            if (ref) ref->OnClick();
        });
    }
}

// The dialog component and the star row both sit on the card and are joined through `ratingStars`.
// The buttons call only the dialog component, which is left to decide about closing; the handlers
// here do not close the popup themselves, as those of the other popups do.
MyPopup& StarsPopupTemplate(platform::Node& parent, platform::Ref<MyPopupOpener> review,
                            platform::Ref<MyPopupOpener> feedback) {
    MyPopup& popup = PopupCard(parent, "Rate This Game Stars", {900, 700});
    platform::Node& card = popup.node();
    auto& dialog = card.AddComponent<RateThisGameStars>();
    dialog.reviewDialog = std::move(review);
    dialog.feedbackDialog = std::move(feedback);
    TokenLabel(AnchoredChild(card, "Stars_Title", {0.5f, 1}, {700, 160}, {0, -70}), "Stars_Title", 50, kInk, true);
    auto& row = card.AddComponent<RatingStars>();
    dialog.ratingStars = &row;
    StarRow(card, row);
    platform::Ref<RateThisGameStars> owner(&dialog);
    // The row keeps the button's node, so it can reach the button when the chosen stars change.
    row.rateButton = &PillButton(card, "Rate Button", "Stars_Rate", {0.5f, 0}, {480, 120}, {0, 70}, kGreen, [owner] {
        if (owner) owner->RatingStarsPressed();
    });
    CloseCross(card, [owner] {
        if (owner) owner->ClosePressed();
    });
    return popup;
}

MyPopupOpener& Opener(platform::Node& root, const std::string& name, MyPopupOpener::PopupTemplate popupTemplate) {
    auto& opener = root.AddChild(name).AddComponent<MyPopupOpener>();
    opener.popupTemplate = std::move(popupTemplate);
    return opener;
}
} // namespace

// The answer goes to the dialog component first and the popup closes after it. Both references are
// tested separately, because handling the answer may already have removed one of them.
MyPopup& LikeDialogPopupTemplate(platform::Node& parent) {
    MyPopup& popup = PopupCard(parent, "Do You Like This App", {900, 640});
    platform::Node& card = popup.node();
    auto& dialog = card.AddComponent<DoYouLikeThisAppDialog>();
    Badge(card, ui::kIconPieces, kGreen);
    TokenLabel(AnchoredChild(card, "Like_Title", {0.5f, 1}, {780, 160}, {0, -210}), "Like_Title", 50, kInk, true);
    platform::Ref<DoYouLikeThisAppDialog> owner(&dialog);
    platform::Ref<MyPopup> self(&popup);
    // The buttons stand 2 * 190 = 380 apart and are 340 wide, which leaves a gap of 40 between
    // them.
    PillButton(card, "Yes Button", "Like_Yes", {0.5f, 0}, {340, 120}, {190, 70}, kGreen, [owner, self] {
        if (owner) owner->YesPressed();
        if (self) self->Close();
    });
    PillButton(card, "No Button", "Like_No", {0.5f, 0}, {340, 120}, {-190, 70}, kMuted, [owner, self] {
        if (owner) owner->NoPressed();
        if (self) self->Close();
    });
    CloseCross(card, [owner, self] {
        if (owner) owner->ClosePressed();
        if (self) self->Close();
    });
    return popup;
}

MyPopupOpener& BuildRatingFlow(platform::Node& canvas) {
    platform::Node& root = canvas.AddChild("Rating Flow");
    platform::Ref<MyPopupOpener> review(&Opener(root, "Review Opener", ReviewPopupTemplate));
    platform::Ref<MyPopupOpener> feedback(&Opener(root, "Feedback Opener", FeedbackPopupTemplate));
    // The references are captured by copy because the local ones end with this function, while the
    // template may run much later.
    MyPopupOpener& stars = Opener(root, "Stars Opener", [review, feedback](platform::Node& parent) -> MyPopup& {
        return StarsPopupTemplate(parent, review, feedback);
    });
    // The start-up question uses the same opener that is returned to the caller, so both ways lead
    // to one star dialog.
    root.AddComponent<DoYouLikeThisApp>().popupOpener = &stars;
    return stars;
}

} // namespace pellamo
