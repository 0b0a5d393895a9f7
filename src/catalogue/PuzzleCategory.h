#pragma once
// PuzzleCategory: one category of the catalogue, named exactly as its rows name it.

#include <string>

namespace pellamo {

class PuzzleCategory {
public:
    /// The category's key: the folder of its pictures and the localisation key of its name.
    std::string Name;

    /// The display name: the localised text for `Name` in section "Puzzles".
    std::string LocalizedName() const;
    /// Resource path of the category's own picture: "Images/" + Name + "/category" (for the
    /// player's photos, the newest photo's picture).
    std::string GetImageResPath() const;

    bool operator==(const PuzzleCategory&) const = default;
};

} // namespace pellamo
