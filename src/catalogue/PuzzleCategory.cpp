#include "catalogue/PuzzleCategory.h"

#include "catalogue/CatalogueTexts.h"

namespace pellamo {

std::string PuzzleCategory::LocalizedName() const {
    return CatalogueTexts::Get(Name, "Puzzles");
}

std::string PuzzleCategory::GetImageResPath() const {
    return "Images/" + Name + "/category";
}

} // namespace pellamo
