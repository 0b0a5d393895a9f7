#include "scenes/DialogParts.h"

#include "menus/PellamoMenuSprites.h"
#include "platform/core/Node.h"
#include "platform/ui/SoftShadow.h"
#include "platform/ui/UiImage.h"
#include "scenes/TweenButtons.h"
#include "shell/LocalizeText.h"

namespace pellamo::dialog {

platform::Node& Anchored(platform::Node& parent, const std::string& name, platform::Vector2 anchor,
                         platform::Vector2 size, platform::Vector2 pos) {
    platform::Node& node = parent.AddChild(name);
    node.SetAnchorMin(anchor);
    node.SetAnchorMax(anchor);
    node.SetPivot(anchor);
    node.SetSizeDelta(size);
    node.SetAnchoredPosition(pos);
    return node;
}

platform::Node& Stretched(platform::Node& parent, const std::string& name) {
    platform::Node& node = parent.AddChild(name);
    node.SetAnchorMin({0, 0});
    node.SetAnchorMax({1, 1});
    node.SetSizeDelta({0, 0});
    return node;
}

void Rounded(platform::Node& node, float radius, platform::Color color, bool hits) {
    auto& image = node.AddComponent<platform::UiImage>();
    image.SetSprite(PellamoMenuSprites::RoundedRect(static_cast<int>(radius)));
    image.type = platform::UiImage::Type::Sliced;
    image.color = color;
    image.raycastTarget = hits;
}

platform::Node& Card(platform::Node& parent, const std::string& name, platform::Vector2 size) {
    platform::Node& card = Anchored(parent, name, {0.5f, 0.5f}, size);
    Rounded(card, 36, kCard, true);
    auto& shadow = card.AddComponent<platform::SoftShadow>(); // lifts the card off the dimmed screen
    shadow.blurSize = 40.0f;
    shadow.offsetDistance = 14.0f;
    shadow.offsetAngle = 90.0f;
    shadow.color = {0, 0, 0, 0.45f};
    return card;
}

platform::Text& PlainLabel(platform::Node& node, const std::string& text, int size, platform::Color color, bool bold,
                           platform::TextAnchor alignment) {
    auto& label = node.AddComponent<platform::Text>();
    label.SetFont(bold ? "NotoSans-Bold.ttf" : "NotoSans-Regular.ttf");
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    label.SetWrap(true);
    label.color = color;
    label.raycastTarget = false;
    label.SetText(text);
    return label;
}

platform::Text& TokenLabel(platform::Node& node, const std::string& token, int size, platform::Color color, bool bold,
                           platform::TextAnchor alignment) {
    platform::Text& label = PlainLabel(node, "", size, color, bold, alignment);
    node.AddComponent<LocalizeText>().SetKey(token);
    return label;
}

platform::Text& Icon(platform::Node& node, const char* glyph, int size, platform::Color color) {
    auto& label = node.AddComponent<platform::Text>();
    label.SetFont("MaterialIcons-Regular.ttf");
    label.SetFontSize(size);
    label.SetAlignment(platform::TextAnchor::MiddleCenter);
    label.color = color;
    label.raycastTarget = false;
    label.SetText(glyph);
    return label;
}

platform::Node& PillButton(platform::Node& parent, const std::string& name, const std::string& token,
                           platform::Vector2 anchor, platform::Vector2 size, platform::Vector2 pos, platform::Color color,
                           std::function<void()> action) {
    platform::Node& button = Anchored(parent, name, anchor, size, pos);
    Rounded(button, size.y * 0.5f, color, true);
    TokenLabel(Stretched(button, "Caption"), token, static_cast<int>(size.y * 0.4f), platform::Color::White(), true);
    MakeTweenButton(button, std::move(action));
    return button;
}

platform::Node& TextLink(platform::Node& parent, const std::string& token, platform::Vector2 anchor,
                         platform::Vector2 size, platform::Vector2 pos, std::function<void()> action) {
    platform::Node& link = Anchored(parent, token, anchor, size, pos);
    Rounded(link, size.y * 0.5f, {kBlue.r, kBlue.g, kBlue.b, 0.1f}, true);
    TokenLabel(Stretched(link, "Caption"), token, static_cast<int>(size.y * 0.42f), kBlue, true);
    MakeTweenButton(link, std::move(action));
    return link;
}

} // namespace pellamo::dialog
