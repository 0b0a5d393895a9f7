#pragma once
// The house adverts' looks: a bottom banner and a full-screen interstitial that promote one of
// the game's own categories with its picture and a localised caption. Both are overlay roots in
// window pixels that survive scene changes; their owner destroys them.

#include <functional>
#include <string>

namespace platform {
class Node;
}

namespace pellamo {

/// What one house advert promotes.
struct HouseAdCreative {
    std::string categoryName;  ///< the catalogue's category name (opened on a tap)
    std::string localizedName; ///< shown in the caption
    std::string imagePath;     ///< the category's picture
};

/// The next category in turn (the catalogue's order, wrapping); empty name without a catalogue.
HouseAdCreative NextHouseAdCreative();
/// Builds the banner root "House Banner", `heightPx` high at the bottom; a tap runs `onTap`.
platform::Node& BuildHouseBanner(const HouseAdCreative& creative, float heightPx, std::function<void()> onTap);
/// Builds the interstitial root "House Interstitial" over everything; its play button runs
/// `onPlay`, its close button `onClose`.
platform::Node& BuildHouseInterstitial(const HouseAdCreative& creative, std::function<void()> onPlay,
                                       std::function<void()> onClose);
/// Replaces "{0}" in the localised `token` by `name`.
std::string HouseAdCaption(const char* token, const std::string& name);

} // namespace pellamo
