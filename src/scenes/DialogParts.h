#pragma once
// Building blocks of the game's dialogs, in the message popup's look: a cream rounded card with a
// soft shadow, dark text, green pill buttons with the press tween, and blue text links.

#include <functional>
#include <string>

#include "platform/core/Geometry.h"
#include "platform/ui/Color.h"
#include "platform/ui/Text.h"

namespace platform {
class Node;
}

namespace pellamo::dialog {

inline constexpr platform::Color kCard{0.98f, 0.97f, 0.94f, 1.0f};
inline constexpr platform::Color kInk{0.16f, 0.22f, 0.30f, 1.0f};
inline constexpr platform::Color kMuted{0.4f, 0.45f, 0.58f, 1.0f};
inline constexpr platform::Color kGreen{0.20f, 0.66f, 0.45f, 1.0f};
inline constexpr platform::Color kBlue{0.33f, 0.52f, 0.93f, 1.0f};
inline constexpr platform::Color kGold{1.0f, 0.78f, 0.2f, 1.0f};
inline constexpr platform::Color kDim{0.04f, 0.06f, 0.1f, 0.6f};

/// A child anchored (and pivoted) at `anchor` of `parent`, of `size`, at `pos` from there.
platform::Node& Anchored(platform::Node& parent, const std::string& name, platform::Vector2 anchor,
                         platform::Vector2 size, platform::Vector2 pos = {});
/// A child stretched over `parent`.
platform::Node& Stretched(platform::Node& parent, const std::string& name);
/// The cream card of `size` in the middle of `parent`, with its shadow.
platform::Node& Card(platform::Node& parent, const std::string& name, platform::Vector2 size);
/// Gives `node` a rounded image of `color`; `hits` makes it take taps.
void Rounded(platform::Node& node, float radius, platform::Color color, bool hits);
/// A wrapped label showing the "UI" token `token` in the current language (kept up to date).
platform::Text& TokenLabel(platform::Node& node, const std::string& token, int size, platform::Color color,
                           bool bold, platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter);
/// A label showing `text` as is.
platform::Text& PlainLabel(platform::Node& node, const std::string& text, int size, platform::Color color,
                           bool bold, platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter);
/// A material icon glyph.
platform::Text& Icon(platform::Node& node, const char* glyph, int size, platform::Color color);
/// A pill button of `color` with the token's caption, pressing with the tween and running `action`.
platform::Node& PillButton(platform::Node& parent, const std::string& name, const std::string& token,
                           platform::Vector2 anchor, platform::Vector2 size, platform::Vector2 pos,
                           platform::Color color, std::function<void()> action);
/// A blue text link with the token's caption running `action`.
platform::Node& TextLink(platform::Node& parent, const std::string& token, platform::Vector2 anchor,
                         platform::Vector2 size, platform::Vector2 pos, std::function<void()> action);

} // namespace pellamo::dialog
