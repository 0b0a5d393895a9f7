/*
 * Builds a popup card from nodes in code: a rounded panel, a wrapping text that starts empty, and
 * one button that closes the popup. The popup component is made on the card before the button is
 * added, because the button's click handler needs it to call Close. Card and button share one
 * generated white sprite, stretched by slicing and coloured by the image's tint.
 */
#include "scenes/MessagePopup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/render/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "menus/UiPalette.h"
#include "menus/UiParts.h"
#include "scenes/DialogParts.h"
#include "scenes/TweenButtons.h"
#include "shell/MyPopup.h"
#include "shell/MyPopupMessage.h"

namespace pellamo {

namespace {

constexpr int kCorner = 36;
constexpr platform::Color kCard = ui::kCream;
using ui::kInk;
constexpr platform::Color kAccent = ui::kGreen;

// A white square with round corners, 9-sliced so the corners keep their radius; tint it.
platform::Sprite RoundedSprite() {
    // The two corners take 72 of the 74 pixels, which leaves a 2-pixel middle for the slicing to
    // stretch.
    const int side = kCorner * 2 + 2;
    platform::Image image(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Clamping to 35.5..37.5 gives the nearest point of the inner square, so distance is
            // measured only in the corners and the straight edges stay solid. Pixel (9, 10) is
            // about 36.07 away and gets coverage 0.43, a soft edge; pixel (0, 0) is 49.5 away and
            // gets 0.
            const float cx = std::clamp(x + 0.5f, kCorner - 0.5f, side - kCorner - 0.5f);
            const float cy = std::clamp(y + 0.5f, kCorner - 0.5f, side - kCorner - 0.5f);
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float coverage = std::clamp(kCorner - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            image.At(x, y) = {255, 255, 255, static_cast<uint8_t>(255.0f * coverage)};
        }
    const float c = static_cast<float>(kCorner);
    return platform::Sprite::FromImage(image, {}, platform::SpriteBorder{c, c, c, c});
}

platform::UiImage& RoundedImage(platform::Node& node, platform::Color color) {
    auto& image = node.AddComponent<platform::UiImage>();
    image.SetSprite(RoundedSprite());
    image.type = platform::UiImage::Type::Sliced;
    image.color = color;
    return image;
}

void AddMessage(platform::Node& card) {
    platform::Node& node = card.AddChild("Message");
    node.SetAnchorMin({0, 0});
    node.SetAnchorMax({1, 1});
    // On the 860 by 560 card this leaves 740 by 320 for the text. The shift up by 80 keeps it
    // clear of the button below.
    node.SetSizeDelta({-120, -240});
    node.SetAnchoredPosition({0, 80});
    ui::Label(node, "", 52, kInk, ui::kBodyFont).SetWrap(true);
    node.AddComponent<MyPopupMessage>();
}

void AddCloseButton(platform::Node& card, MyPopup& popup) {
    platform::Node& node = card.AddChild("Close Button");
    node.SetAnchorMin({0.5f, 0});
    node.SetAnchorMax({0.5f, 0});
    node.SetSizeDelta({300, 120});
    node.SetAnchoredPosition({0, 110});
    RoundedImage(node, kAccent);
    platform::Node& icon = node.AddChild("Icon");
    icon.SetAnchorMin({0, 0});
    icon.SetAnchorMax({1, 1});
    ui::Label(icon, "\xEE\x97\x8A", 76, platform::Color::White(), ui::kBodyFont); // check
    platform::Ref<MyPopup> owner(&popup);
    MakeTweenButton(node, [owner] {
        if (owner) owner->Close();
    });
}

} // namespace

MyPopup& MessagePopupTemplate(platform::Node& parent) {
    platform::Node& card = parent.AddChild("Message Popup");
    card.SetSizeDelta({860, 560});
    RoundedImage(card, kCard);
    dialog::LiftShadow(card); // lifts the card off the dimmed board
    MyPopup& popup = dialog::MakePopup(card);
    AddMessage(card);
    AddCloseButton(card, popup);
    return popup;
}

} // namespace pellamo
