/*
 * Builds the language menu in code as a white box with a dropdown, a flag, a caption and an arrow
 * glyph. The dropdown is pointed at the flag image and the caption text, both created empty, and
 * the handler component is added last, once those links exist.
 */
#include "scenes/LanguageDropdown.h"

#include "menus/UiPalette.h"
#include "menus/UiParts.h"
#include "platform/core/Node.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/PlaySceneParts.h"
#include "shell/PellamoLanguageDropdownHandler.h"

namespace pellamo {
namespace {

constexpr float kWidth = 600, kHeight = 120, kFlag = 84, kPad = 22;
const platform::Color kInk = {0.12f, 0.16f, 0.22f, 1.0f};

// A child pinned to the left or right edge, vertically centred.
platform::Node& EdgeChild(platform::Node& parent, const char* name, float side, platform::Vector2 size, float inset) {
    platform::Node& n = parent.AddChild(name);
    // Only the sign of `side` counts. Anchor and pivot share the same edge point, so `inset` is
    // the gap between the parent's edge and the child's, and a positive value moves inwards on
    // either side.
    n.SetAnchorMin({side < 0 ? 0.0f : 1.0f, 0.5f});
    n.SetAnchorMax(n.anchorMin());
    n.SetPivot(n.anchorMin());
    n.SetSizeDelta(size);
    n.SetAnchoredPosition({side < 0 ? inset : -inset, 0});
    return n;
}

platform::Text& AddInkLabel(platform::Node& node, const char* text, int size, platform::TextAnchor anchor) {
    return ui::Label(node, text, size, kInk, ui::kBodyFont, anchor);
}

} // namespace

platform::Node& BuildLanguageDropdown(platform::Node& parent) {
    platform::Node& node = playscene::CentredChild(parent, "Language Dropdown", {kWidth, kHeight});
    node.AddComponent<platform::UiImage>().color = platform::Color::White();
    auto& dropdown = node.AddComponent<platform::Dropdown>();
    dropdown.itemHeight = 100;
    dropdown.itemFontSize = 44;

    platform::Node& flag = EdgeChild(node, "Flag", -1, {kFlag, kFlag * 0.7f}, kPad);
    auto& flagImage = flag.AddComponent<platform::UiImage>();
    flagImage.preserveAspect = true;
    // Lets a tap on the flag fall through to the white box that carries the dropdown.
    flagImage.raycastTarget = false;
    dropdown.captionImage = &flagImage;

    platform::Node& caption = node.AddChild("Caption");
    caption.SetAnchorMin({0, 0});
    caption.SetAnchorMax({1, 1});
    // The caption stretches with the box between fixed margins: 22 × 2 + 84 = 128 on the left for
    // the flag, 92 on the right for the arrow. At the default 600 that leaves 380 for the name.
    caption.SetOffsetMin({kPad * 2 + kFlag, 0});
    caption.SetOffsetMax({-(kPad + 70), 0});
    dropdown.captionText = &AddInkLabel(caption, "", 48, platform::TextAnchor::MiddleLeft);

    AddInkLabel(EdgeChild(node, "Arrow", 1, {70, kHeight}, kPad * 0.5f), "\xEE\x97\x8F", 64, // expand_more
                platform::TextAnchor::MiddleCenter);
    node.AddComponent<PellamoLanguageDropdownHandler>();
    return node;
}

} // namespace pellamo
