/*
 * Assembles dialogs from small pieces that build on each other: a card is a rounded node plus a
 * shadow, a popup card adds the open and close tween and the MyPopup component, and buttons
 * combine a rounded shape, a translated caption and the press tween. Functions return the node or
 * component they made, so callers can keep adding children or settings. Corner radii and caption
 * sizes are derived from the button's height, so they scale with it.
 */
#include "scenes/DialogParts.h"

#include "platform/core/Node.h"
#include "platform/ui/OpenCloseTween.h"
#include "platform/ui/SoftShadow.h"
#include "platform/ui/UiImage.h"
#include "scenes/TweenButtons.h"
#include "shell/LocalizeText.h"
#include "shell/MyPopup.h"
#include "shell/TweenWhenShownDelay.h"

namespace pellamo::dialog {

platform::Node& Card(platform::Node& parent, const std::string& name, platform::Vector2 size) {
    platform::Node& card = AnchoredChild(parent, name, {0.5f, 0.5f}, size);
    Rounded(card, 36, kCard, true);
    LiftShadow(card);
    return card;
}

void LiftShadow(platform::Node& card) {
    auto& shadow = card.AddComponent<platform::SoftShadow>();
    shadow.blurSize = 40.0f;
    shadow.offsetDistance = 14.0f;
    shadow.offsetAngle = 90.0f;
    shadow.color = {0, 0, 0, 0.45f};
}

MyPopup& MakePopup(platform::Node& card) {
    auto& tween = card.AddComponent<platform::OpenCloseTween>();
    // Only x and y shrink to nothing; z keeps its scale of 1.
    tween.closedPose.scale = {0, 0, 1};
    tween.openDuration = 0.35f;
    tween.closeDuration = 0.25f;
    // The Back eases overshoot: opening swells slightly past full size before settling, and
    // closing swells a little before shrinking.
    tween.openEase = platform::TweenEase::BackOut;
    tween.closeEase = platform::TweenEase::BackIn;
    card.AddComponent<TweenWhenShownDelay>();
    return card.AddComponent<MyPopup>();
}

MyPopup& PopupCard(platform::Node& parent, const std::string& name, platform::Vector2 size) {
    return MakePopup(Card(parent, name, size));
}

void CloseCross(platform::Node& card, std::function<void()> action) {
    platform::Node& close = AnchoredChild(card, "Close Button", {1, 1}, {96, 96}, {-24, -24});
    // The radius is half of the 96 side, which makes the button a circle; the faint ink tint lets
    // the card show through.
    Rounded(close, 48, {kInk.r, kInk.g, kInk.b, 0.12f}, true);
    Icon(StretchedChild(close, "Icon"), ui::kIconClose, 60, kInk);
    MakeTweenButton(close, std::move(action));
}

platform::Text& PlainLabel(platform::Node& node, const std::string& text, int size, platform::Color color, bool bold,
                           platform::TextAnchor alignment) {
    platform::Text& label = ui::Label(node, text, size, color, bold ? ui::kBoldFont : ui::kBodyFont, alignment);
    label.SetWrap(true);
    return label;
}

platform::Text& TokenLabel(platform::Node& node, const std::string& token, int size, platform::Color color, bool bold,
                           platform::TextAnchor alignment) {
    // Created empty because the text comes from LocalizeText, which receives the token on the next
    // line.
    platform::Text& label = PlainLabel(node, "", size, color, bold, alignment);
    node.AddComponent<LocalizeText>().SetKey(token);
    return label;
}

platform::Text& Icon(platform::Node& node, const char* glyph, int size, platform::Color color) {
    return ui::Label(node, glyph, size, color, ui::kIconFont);
}

platform::Node& PillButton(platform::Node& parent, const std::string& name, const std::string& token,
                           platform::Vector2 anchor, platform::Vector2 size, platform::Vector2 pos,
                           platform::Color color, std::function<void()> action) {
    platform::Node& button = AnchoredChild(parent, name, anchor, size, pos);
    // Half the height as radius gives fully round ends. A button 120 high gets radius 60 and a
    // caption of size 48.
    Rounded(button, static_cast<int>(size.y * 0.5f), color, true);
    TokenLabel(StretchedChild(button, "Caption"), token, static_cast<int>(size.y * 0.4f), platform::Color::White(),
               true);
    MakeTweenButton(button, std::move(action));
    return button;
}

platform::Node& TextLink(platform::Node& parent, const std::string& token, platform::Vector2 anchor,
                         platform::Vector2 size, platform::Vector2 pos, std::function<void()> action) {
    // The node is named after its token, so two links with the same token under one parent would
    // share a name.
    platform::Node& link = AnchoredChild(parent, token, anchor, size, pos);
    Rounded(link, static_cast<int>(size.y * 0.5f), {kBlue.r, kBlue.g, kBlue.b, 0.1f}, true);
    TokenLabel(StretchedChild(link, "Caption"), token, static_cast<int>(size.y * 0.42f), kBlue, true);
    MakeTweenButton(link, std::move(action));
    return link;
}

} // namespace pellamo::dialog
