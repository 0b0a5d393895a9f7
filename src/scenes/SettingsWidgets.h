#pragma once
// The building blocks of the settings and credits screens, in the menu's light look: the
// palette, rounded cards with a soft shadow, labels, the accent header with its back button,
// switches and the volume slider.

#include <functional>
#include <string>

#include "platform/core/Geometry.h"
#include "platform/ui/Color.h"
#include "platform/ui/Text.h"
#include "menus/UiPalette.h"
#include "menus/UiParts.h"

namespace platform {
class Node;
class UiImage;
} // namespace platform

namespace pellamo::settingsui {

using ui::kAccent;
using ui::kBackground;
using ui::kMutedText;
using ui::kShadow;
inline constexpr platform::Color kText{0.17f, 0.2f, 0.3f, 1.0f};
inline constexpr platform::Color kTrack{0.82f, 0.85f, 0.92f, 1.0f};

inline constexpr float kHeaderHeight = 170.0f;
inline constexpr float kCardWidth = 940.0f;
/// Height of the box a switch or a pill takes presses in (its track is 88 tall).
inline constexpr float kSwitchHitHeight = 104.0f;

// Icons of the MaterialIcons font (assets/Fonts/icons.csv).
using ui::kIconBack;
inline constexpr const char* kIconMusic = "\xEE\x90\x85";
inline constexpr const char* kIconVolumeUp = "\xEE\x81\x90";
inline constexpr const char* kIconVolumeDown = "\xEE\x81\x8D";
inline constexpr const char* kIconHint = "\xEE\x8F\xB4";
inline constexpr const char* kIconLanguage = "\xEE\xA2\x94";
inline constexpr const char* kIconInfo = "\xEE\xA2\x8E";
inline constexpr const char* kIconChevron = "\xEE\x97\x8C";
inline constexpr const char* kIconPictures = "\xEE\x90\x93";
inline constexpr const char* kIconFonts = "\xEE\x85\xA7";
inline constexpr const char* kIconSnow = "\xEE\xAC\xBB";

using ui::kBodyFont;
using ui::kBoldFont;
using ui::kIconFont;
using ui::kTitleFont;

using ui::AnchoredChild;
using ui::Label;
using ui::Rounded;
/// A white card of `height` at `top` units below the top of `column`, with a soft shadow.
platform::Node& Card(platform::Node& column, const std::string& name, float top, float height);
/// The screen's accent header: the localised title `titleToken` and a round back button
/// running `onBack`. Answers the header node.
platform::Node& Header(platform::Node& canvas, const char* titleToken, std::function<void()> onBack);
/// A round tinted badge with `icon` at the left of a row.
void RowIcon(platform::Node& row, const char* icon, platform::Color tint);
/// The row's caption showing `token`, between its icon and `rightInset` from its right edge.
platform::Node& RowCaption(platform::Node& row, const char* token, float rightInset);
/// An on/off switch at the right of `row` (a Toggle whose knob glides right and track turns
/// to the accent colour while on). Answers the switch node, to which the caller adds its setting.
platform::Node& Switch(platform::Node& row, const std::string& name);
/// The volume slider across `row` between two speaker icons, with a large thumb. Answers the
/// slider node.
platform::Node& VolumeSlider(platform::Node& row);
/// A vertical scroll view filling `parent` below `top` and above the banner strip, whose content
/// column (kCardWidth wide, centred, its height set by the caller) it answers.
platform::Node& ScrollColumn(platform::Node& parent, float top);

} // namespace pellamo::settingsui
