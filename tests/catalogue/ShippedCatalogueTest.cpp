// The catalogue that ships: it loads, every picture it names exists, and the first start plays
// a real picture of "Sea".

#include <regex>
#include <set>

#include "CatalogueFixture.h"
#include "catalogue/PuzzleLevels.h"
#include "platform/core/Log.h"

namespace pellamo::testing {
namespace {

using ShippedCatalogueTest = CatalogueFixture;

TEST_F(ShippedCatalogueTest, LoadsEveryCategoryInOrderAndEveryPictureExists) {
    // The capture has to exist before categories() is called, because that first call loads the
    // sheet and writes the line checked below.
    platform::LogCapture log;
    const auto& categories = PuzzleLevels::categories();
    std::vector<std::string> names;
    for (const auto& category : categories) names.push_back(category.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Animals", "Flowers", "Sea", "Landscapes", "Nature", "Art"}));
    EXPECT_TRUE(log.Contains("LoadLevelsFromSheet: 32 puzzles in 6 categories"));

    // Lower-case version 4 form: the third group must begin with 4. regex_match tests the whole
    // id, so extra characters fail too. The default puzzle's id is let through separately.
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[0-9a-f]{4}-[0-9a-f]{12}");
    std::set<std::string> ids;
    for (const auto& category : categories) {
        EXPECT_TRUE(platform::Resources::Exists(category.GetImageResPath())) << category.Name;
        for (const auto& info : PuzzleLevels::GetLevelByCategoryName(category.Name)) {
            EXPECT_TRUE(platform::Resources::Exists(info.GetImageResPath())) << info.GetImageResPath();
            EXPECT_TRUE(std::regex_match(info.id, guid) || info.id == PuzzleLevels::kDefaultPuzzleId) << info.id;
            // The set spans all categories, so an id used in two of them fails as well; insert
            // reports false for one already present.
            EXPECT_TRUE(ids.insert(info.id).second) << "repeated id " << info.id;
            // An assertion that stops the test here, since the lines below read through the
            // optional.
            ASSERT_TRUE(info.LicenseInfo.has_value());
            EXPECT_FALSE(info.comment.empty());
            EXPECT_FALSE(info.LicenseInfo->License.empty());
            EXPECT_FALSE(info.LicenseInfo->Author.empty());
            EXPECT_FALSE(info.LicenseInfo->Link.empty());
        }
    }
    // Agrees with the count in the log, so the walk by category name reaches every loaded puzzle.
    EXPECT_EQ(ids.size(), 32u);
}

TEST_F(ShippedCatalogueTest, DefaultPuzzleIsARealSeaPicture) {
    // No puzzle has been chosen yet, so this answers with the default one.
    const auto current = PuzzleLevels::currentPuzzleInfo();
    ASSERT_TRUE(current.has_value());
    EXPECT_EQ(current->id, PuzzleLevels::kDefaultPuzzleId);
    EXPECT_EQ(current->categoryName, "Sea");
    EXPECT_FALSE(current->LicenseInfo.has_value()); // the default record is not the catalogue's own
    EXPECT_TRUE(platform::Resources::Exists(current->GetImageResPath()));

    // Looking up the same id in the catalogue gives its own record, which must agree on the
    // category.
    const auto own = PuzzleLevels::FindPuzzleInfo(PuzzleLevels::kDefaultPuzzleId);
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(own->categoryName, "Sea");
    EXPECT_EQ(PuzzleLevels::currentCategory().Name, "australia");
}

TEST_F(ShippedCatalogueTest, MissingTableLogsItsPathAndLeavesAnEmptyCatalogue) {
    platform::LogCapture log;
    // Points the resources at the data folder, which holds no table. This must come before the
    // first catalogue call, as that is when the sheet is loaded.
    platform::Resources::SetRoot(dataDir.string());
    EXPECT_TRUE(PuzzleLevels::categories().empty());
    EXPECT_TRUE(log.Contains("LevelsData_Pellamo"));
    // Asking for 40 puzzles from an empty catalogue gives an empty list, not a failure.
    EXPECT_TRUE(PuzzleLevels::GetRandomPuzzleList(40, true).empty());
    // The default puzzle does not depend on the table, so there is still one to start with.
    EXPECT_EQ(PuzzleLevels::currentPuzzleInfo()->id, PuzzleLevels::kDefaultPuzzleId);
}

} // namespace
} // namespace pellamo::testing
