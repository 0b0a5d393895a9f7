/*
 * Builds the common pieces of the game's screens as child nodes: anchored, stretched and inset
 * boxes, rounded images, labels and the header bar. The child helpers only place a node; Rounded
 * and Label then add what is drawn on it. HeaderBar combines these helpers.
 */
#include "menus/UiParts.h"

#include <algorithm>

#include "menus/PellamoMenuSprites.h"
#include "menus/UiPalette.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextScale.h"
#include "platform/ui/UiImage.h"

namespace pellamo::ui {

using platform::Color;
using platform::Node;
using platform::Vector2;

float GrownHeight(const platform::Text& text, float height) {
    const float factor = platform::TextScale::Factor();
    // At the normal size every box keeps the height it was given.
    return factor == 1.0f ? height : std::max(height * factor, text.preferredHeight());
}

Node& AnchoredChild(Node& parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 pos) {
    Node& node = parent.AddChild(name);
    node.SetAnchorMin(anchor);
    node.SetAnchorMax(anchor);
    // Using one point as both anchor and pivot pins matching spots together: {0, 1} holds the
    // child's top left corner to the parent's, and pos is the offset from there.
    node.SetPivot(anchor);
    node.SetSizeDelta(size);
    node.SetAnchoredPosition(pos);
    return node;
}

Node& StretchedChild(Node& parent, const std::string& name) {
    Node& node = parent.AddChild(name);
    node.SetAnchorMin({0, 0});
    node.SetAnchorMax({1, 1});
    node.SetPivot({0.5f, 0.5f});
    // With the anchors at opposite corners, a zero size delta makes the child exactly as large as
    // its parent.
    node.SetSizeDelta({0, 0});
    return node;
}

Node& InsetChild(Node& parent, const std::string& name, float inset) {
    Node& node = StretchedChild(parent, name);
    node.SetOffsetMin({inset, inset});
    // The upper offset is negative because it is measured from the parent's top right corner, so a
    // positive inset shrinks all four sides.
    node.SetOffsetMax({-inset, -inset});
    return node;
}

platform::UiImage& Rounded(Node& node, int radius, Color color, bool hits, bool bottomOnly) {
    auto& image = node.AddComponent<platform::UiImage>();
    image.SetSprite(PellamoMenuSprites::RoundedRect(radius, bottomOnly));
    image.type = platform::UiImage::Type::Sliced;
    image.color = color;
    image.raycastTarget = hits;
    return image;
}

platform::Text& Label(Node& node, const std::string& text, int size, Color color, const char* font,
                      platform::TextAnchor alignment) {
    auto& label = node.AddComponent<platform::Text>();
    label.SetFont(font);
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    label.color = color;
    // Labels let touches through to whatever lies behind them.
    label.raycastTarget = false;
    label.SetText(text);
    return label;
}

Node& HeaderBar(Node& canvas, float height, Color accent) {
    Node& header = StretchedChild(canvas, "Header");
    // Lifting the lower anchor to the top edge leaves only the width stretched; the height then
    // comes from the size delta, and the top pivot makes it extend downwards.
    header.SetAnchorMin({0, 1});
    header.SetPivot({0.5f, 1});
    header.SetSizeDelta({0, height});
    // Added before the bar so that the bar covers it, leaving a strip 10 units high showing below.
    Node& shadow = StretchedChild(header, "Shadow");
    shadow.SetOffsetMin({0, -10});
    Rounded(shadow, 1, kShadow);
    // The bar takes touches, while the shadow does not.
    Rounded(StretchedChild(header, "Bar"), 1, accent, true);
    return header;
}

} // namespace pellamo::ui
