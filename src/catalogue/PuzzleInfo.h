#pragma once
// PuzzleInfo: one puzzle of the catalogue. Outside the catalogue a puzzle is known by its id
// alone (progress key, save-file stem, picture name, localisation key); the category name is
// carried only to find the picture.

#include <optional>
#include <string>
#include <utility>

#include "catalogue/ImageLicenseInfo.h"
#include "platform/core/Log.h"

namespace pellamo {

class PuzzleInfo {
public:
    /// Name of the owning category.
    std::string categoryName;
    /// The puzzle id, unique across the catalogue.
    std::string id;
    /// The fallback display name (the English title of the picture).
    std::string comment;
    /// Credit data of the picture; none for a record made outside the catalogue.
    std::optional<ImageLicenseInfo> LicenseInfo;

    /// Display name: the localised text for the id in section "Puzzles", or `comment` when the
    /// lookup misses (its answer starts with "#").
    std::string PellamoName() const;
    /// The English text for the id in section "Puzzles" (reported to analytics).
    std::string Name_EN() const;
    /// The localised text for the id in section "Animals" (the picture's name label).
    std::string Name() const;
    /// Boards with more pieces a side than this cut the large master where one ships.
    static constexpr int kLargeBoardSide = 15;
    /// Resource path of the picture: "Images/" + categoryName + "/" + id.
    std::string GetImageResPath() const;
    /// Resource path of the picture a side x side board cuts: GetImageResPath() + "-large" above
    /// kLargeBoardSide a side when the catalogue ships that master, else GetImageResPath().
    std::string GetBoardImageResPath(int side) const;
    /// True when the credit's licence is longer than 3 characters and starts with "CC ".
    bool IsCreativeCommons() const;

    /// Loads the picture through `load` (resource path -> texture, or a value that tests false);
    /// a miss logs "LoadTextureFromRes() == null, " + path. Texture creation stays with the
    /// renderer, so the caller passes it in.
    template <typename Load> auto LoadTextureFromRes(Load&& load) const {
        return LoadTextureFromRes(GetImageResPath(), std::forward<Load>(load));
    }
    /// As above, from `path` (one of this puzzle's pictures).
    template <typename Load> auto LoadTextureFromRes(const std::string& path, Load&& load) const {
        auto texture = std::forward<Load>(load)(path);
        if (!texture) platform::Log::Warning("LoadTextureFromRes() == null, " + path);
        return texture;
    }

    bool operator==(const PuzzleInfo&) const = default;
};

} // namespace pellamo
