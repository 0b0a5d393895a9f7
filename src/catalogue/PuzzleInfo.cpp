/*
 * Derives a puzzle's texts, resource paths and licence kind from its own fields, working each out
 * afresh on every call.
 */
#include "catalogue/PuzzleInfo.h"

#include "catalogue/CatalogueTexts.h"
#include "platform/io/AssetFetch.h"

namespace pellamo {

std::string PuzzleInfo::PellamoName() const {
    std::string text = CatalogueTexts::Get(id, "Puzzles");
    // A looked-up text starting with '#' is not shown; the comment field takes its place.
    return text.starts_with('#') ? comment : text;
}

std::string PuzzleInfo::Name_EN() const {
    return CatalogueTexts::Get(id, "Puzzles", true);
}

std::string PuzzleInfo::Name() const {
    return CatalogueTexts::Get(id, "Animals");
}

std::string PuzzleInfo::GetImageResPath() const {
    return "Images/" + categoryName + "/" + id;
}

std::string PuzzleInfo::GetBoardImageResPath(int side) const {
    if (side <= kLargeBoardSide) return GetImageResPath();
    std::string large = GetImageResPath() + "-large";
    // Only shipped pictures from sources large enough have a master; the rest keep their copy.
    return platform::AssetFetch::Available(large) ? large : GetImageResPath();
}

bool PuzzleInfo::IsCreativeCommons() const {
    if (!LicenseInfo) return false;
    const std::string& license = LicenseInfo->License;
    // Something must follow the prefix: "CC BY" passes, a bare "CC " is too short, and "CC0 1.0"
    // lacks the space.
    return license.size() > 3 && license.starts_with("CC ");
}

} // namespace pellamo
