#pragma once
// The house adverts' looks: a bottom banner and a full-screen interstitial that promote one of
// the game's own categories with its picture and a caption in the current language. Both are
// overlay roots in window pixels that survive scene changes; their owner destroys them.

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

/// The next category in turn that ships with puzzles and its own picture (the catalogue's order,
/// wrapping; never the player's photos); an empty name when there is none.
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
