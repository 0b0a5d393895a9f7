#pragma once
// Building blocks of the game's dialogs, in the message popup's look: a cream rounded card with a
// soft shadow, dark text, green pill buttons with the press tween, and blue text links.

#include <functional>
#include <string>

#include "platform/core/Geometry.h"
#include "platform/ui/Color.h"
#include "platform/ui/Text.h"
#include "menus/UiPalette.h"
#include "menus/UiParts.h"

namespace platform {
class Node;
}

namespace pellamo {
class MyPopup;
}

namespace pellamo::dialog {

inline constexpr platform::Color kCard = ui::kCream;
using ui::kGold;
using ui::kGreen;
using ui::kInk;
inline constexpr platform::Color kMuted = ui::kMutedText;
inline constexpr platform::Color kBlue = ui::kAccent;
inline constexpr platform::Color kDim{0.04f, 0.06f, 0.1f, 0.6f};

using ui::AnchoredChild;
using ui::Rounded;
using ui::StretchedChild;

/// The cream card of `size` in the middle of `parent`, with its shadow.
platform::Node& Card(platform::Node& parent, const std::string& name, platform::Vector2 size);
/// Gives `card` the soft shadow that lifts a dialog off the dimmed screen.
void LiftShadow(platform::Node& card);
/// Makes `card` a popup that grows in when shown and shrinks away when closed.
MyPopup& MakePopup(platform::Node& card);
/// A cream card of `size` in the middle of `parent` that opens and closes as a popup.
MyPopup& PopupCard(platform::Node& parent, const std::string& name, platform::Vector2 size);
/// The round close cross at the top right of `card`, running `action`.
void CloseCross(platform::Node& card, std::function<void()> action);
/// A wrapped label showing the "UI" token `token` in the current language (kept up to date).
platform::Text& TokenLabel(platform::Node& node, const std::string& token, int size, platform::Color color, bool bold,
                           platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter);
/// A label showing `text` as is.
platform::Text& PlainLabel(platform::Node& node, const std::string& text, int size, platform::Color color, bool bold,
                           platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter);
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
