#include "catalogue/PuzzleCategory.h"

#include "catalogue/CatalogueTexts.h"
#include "catalogue/OwnPhotoLibrary.h"

namespace pellamo {

std::string PuzzleCategory::LocalizedName() const {
    return CatalogueTexts::Get(Name, "Puzzles");
}

std::string PuzzleCategory::GetImageResPath() const {
    // The player's photos have no picture of their own: the newest photo stands for them.
    if (Name == OwnPhotoLibrary::kCategoryName) {
        const auto photos = OwnPhotoLibrary::Entries();
        return photos.empty() ? std::string() : OwnPhotoLibrary::ResPath(photos.front().id);
    }
    return "Images/" + Name + "/category";
}

} // namespace pellamo
