#pragma once
// The small building blocks every screen builder uses: placed children, rounded shapes from the
// menu's sprites, labels and the accent header bar.

#include <string>

#include "platform/core/Geometry.h"
#include "platform/ui/Color.h"
#include "platform/ui/Text.h"

namespace platform {
class Node;
class UiImage;
} // namespace platform

namespace pellamo::ui {

/// A child anchored and pivoted at `anchor` of `parent`, of `size`, at `pos` from there.
platform::Node& AnchoredChild(platform::Node& parent, const std::string& name, platform::Vector2 anchor,
                              platform::Vector2 size, platform::Vector2 pos = {});
/// A child stretched over the whole of `parent`.
platform::Node& StretchedChild(platform::Node& parent, const std::string& name);
/// A child stretched over `parent` minus `inset` on every side.
platform::Node& InsetChild(platform::Node& parent, const std::string& name, float inset);
/// A sliced rounded shape of `color` on `node` (only its bottom corners round when `bottomOnly`),
/// taking pointer input only when `hits`.
platform::UiImage& Rounded(platform::Node& node, int radius, platform::Color color, bool hits = false,
                           bool bottomOnly = false);
/// A label on `node` showing `text` in `font`, taking no pointer input.
platform::Text& Label(platform::Node& node, const std::string& text, int size, platform::Color color, const char* font,
                      platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter);
/// The accent bar of `height` along the top of `canvas`, with its soft shadow below; answers the
/// header node, to which the caller adds the title and buttons.
/// The height a box holding `text` takes: `height` grown by the player's text size, or more when
/// the text's wrapped lines need it (the box's width must be set).
float GrownHeight(const platform::Text& text, float height);

platform::Node& HeaderBar(platform::Node& canvas, float height, platform::Color accent);

} // namespace pellamo::ui
