#pragma once
// The colours, icon glyphs and font files the game's screens share, so every screen draws in one
// look: a soft sky background, the blue accent, cream dialog cards and dark ink.

#include "platform/ui/Color.h"

namespace pellamo::ui {

// The menu's light look.
inline constexpr platform::Color kBackground{0.93f, 0.95f, 0.99f, 1.0f};
inline constexpr platform::Color kAccent{0.33f, 0.52f, 0.93f, 1.0f};
inline constexpr platform::Color kShadow{0.16f, 0.22f, 0.4f, 0.13f};
inline constexpr platform::Color kMutedText{0.4f, 0.45f, 0.58f, 1.0f};
inline constexpr platform::Color kGold{1.0f, 0.78f, 0.2f, 1.0f};

// The dialogs' and adverts' look: a cream card, dark ink, a green call to action.
inline constexpr platform::Color kCream{0.98f, 0.97f, 0.94f, 1.0f};
inline constexpr platform::Color kInk{0.16f, 0.22f, 0.30f, 1.0f};
inline constexpr platform::Color kGreen{0.20f, 0.66f, 0.45f, 1.0f};

// Icons of the MaterialIcons font (assets/Fonts/icons.csv).
inline constexpr const char* kIconBack = "\xEE\x97\x84";
inline constexpr const char* kIconClose = "\xEE\x97\x8D";
inline constexpr const char* kIconPieces = "\xEE\xA1\xBB";
inline constexpr const char* kIconStar = "\xEE\xA0\xB8";
inline constexpr const char* kIconReplay = "\xEE\x81\x82";

inline constexpr const char* kIconFont = "MaterialIcons-Regular.ttf";
inline constexpr const char* kTitleFont = "Comfortaa-Bold.ttf";
inline constexpr const char* kBodyFont = "NotoSans-Regular.ttf";
inline constexpr const char* kBoldFont = "NotoSans-Bold.ttf";

} // namespace pellamo::ui
