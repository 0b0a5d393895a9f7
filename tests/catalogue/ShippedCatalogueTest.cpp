// The catalogue that ships: it loads, every picture it names exists at the shipped size, every
// licence it names ships its text, and the first start plays a real picture of "Sea".

#include <map>
#include <regex>
#include <set>

#include "CatalogueFixture.h"
#include "catalogue/PuzzleLevels.h"
#include "platform/core/Log.h"
#include "platform/render/ImageIO.h"

namespace pellamo::testing {
namespace {

using ShippedCatalogueTest = CatalogueFixture;

TEST_F(ShippedCatalogueTest, LoadsEveryCategoryInOrderAndEveryPictureExists) {
    platform::LogCapture log;
    const auto& categories = PuzzleLevels::categories();
    std::vector<std::string> names;
    for (const auto& category : categories) names.push_back(category.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Animals", "Flowers", "Sea", "Landscapes", "Nature", "Art", "Winter",
                                               "Space", "Abstract"}));
    EXPECT_TRUE(log.Contains("LoadLevelsFromSheet: 86 puzzles in 9 categories"));

    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[0-9a-f]{4}-[0-9a-f]{12}");
    std::set<std::string> ids;
    for (const auto& category : categories) {
        EXPECT_TRUE(platform::Resources::Exists(category.GetImageResPath())) << category.Name;
        for (const auto& info : PuzzleLevels::GetLevelByCategoryName(category.Name)) {
            EXPECT_TRUE(platform::Resources::Exists(info.GetImageResPath())) << info.GetImageResPath();
            EXPECT_TRUE(std::regex_match(info.id, guid) || info.id == PuzzleLevels::kDefaultPuzzleId) << info.id;
            EXPECT_TRUE(ids.insert(info.id).second) << "repeated id " << info.id;
            ASSERT_TRUE(info.LicenseInfo.has_value());
            EXPECT_FALSE(info.comment.empty());
            EXPECT_FALSE(info.LicenseInfo->License.empty());
            EXPECT_FALSE(info.LicenseInfo->Author.empty());
            EXPECT_FALSE(info.LicenseInfo->Link.empty());
        }
    }
    EXPECT_EQ(ids.size(), 86u);
}

// Discover draws from the whole shipped catalogue: its 40 tiles are distinct, and a draw as long
// as the catalogue holds every picture of every category.
TEST_F(ShippedCatalogueTest, DiscoverDrawsFromEveryShippedPicture) {
    std::set<std::string> forty;
    for (const auto& info : PuzzleLevels::GetRandomPuzzleList(40, true)) forty.insert(info.id);
    EXPECT_EQ(forty.size(), 40u);
    std::set<std::string> all, categories;
    for (const auto& info : PuzzleLevels::GetRandomPuzzleList(1000, true)) {
        all.insert(info.id);
        categories.insert(info.categoryName);
    }
    EXPECT_EQ(all.size(), 86u);
    EXPECT_EQ(categories.size(), 9u);
}

// Every picture ships at 1024 a side and every category tile at 512, so a bigger catalogue costs
// the download no more per picture than the first one did; a large master, where one ships for
// big boards, is square and between 1800 and 2048 a side.
TEST_F(ShippedCatalogueTest, EveryPictureShipsAt1024AndEveryTileAt512) {
    int masters = 0;
    for (const auto& category : PuzzleLevels::categories()) {
        const auto tile =
            platform::ImageIO::Load(platform::Resources::ResolvePath(category.GetImageResPath()).value_or(""));
        EXPECT_EQ(tile.Width(), 512) << category.Name;
        EXPECT_EQ(tile.Height(), 512) << category.Name;
        for (const auto& info : PuzzleLevels::GetLevelByCategoryName(category.Name)) {
            const auto image =
                platform::ImageIO::Load(platform::Resources::ResolvePath(info.GetImageResPath()).value_or(""));
            EXPECT_EQ(image.Width(), 1024) << info.GetImageResPath();
            EXPECT_EQ(image.Height(), 1024) << info.GetImageResPath();
            const std::string large = info.GetBoardImageResPath(30);
            if (large == info.GetImageResPath()) continue;
            ++masters;
            const auto master = platform::ImageIO::Load(platform::Resources::ResolvePath(large).value_or(""));
            EXPECT_GE(master.Width(), 1800) << large; // 60 source pixels a piece at 30 a side
            EXPECT_LE(master.Width(), 2048) << large;
            EXPECT_EQ(master.Height(), master.Width()) << large;
            EXPECT_EQ(info.GetBoardImageResPath(15), info.GetImageResPath()) << "a 15 x 15 board keeps the copy";
        }
    }
    EXPECT_EQ(masters, 56);
}

// A GPL, LGPL or Creative Commons picture travels with its licence text; the LGPL builds on the
// GPL 3 text. A licence this table does not know fails here, so whoever adds one decides.
TEST_F(ShippedCatalogueTest, EveryPictureLicenceShipsItsText) {
    const std::map<std::string, std::vector<std::string>> texts = {
        {"Public Domain", {}},
        {"CC0 1.0", {}},
        {"GPL-2.0+", {"GPL-2.0"}},
        {"LGPL-3.0", {"LGPL-3.0", "GPL-3.0"}},
        {"CC BY 3.0", {"CC-BY-3.0"}},
        {"CC BY 4.0", {"CC-BY-4.0"}},
        {"CC BY-SA 3.0", {"CC-BY-SA-3.0"}},
        {"CC BY-SA 4.0", {"CC-BY-SA-4.0"}},
    };
    std::set<std::string> used;
    for (const auto& category : PuzzleLevels::categories())
        for (const auto& info : PuzzleLevels::GetLevelByCategoryName(category.Name))
            if (info.LicenseInfo) used.insert(info.LicenseInfo->License);
    for (const auto& license : used) {
        const auto known = texts.find(license);
        ASSERT_NE(known, texts.end()) << "no licence text is known for " << license;
        for (const auto& name : known->second) {
            const auto text = platform::Resources::LoadText("Licenses/" + name + ".txt");
            ASSERT_TRUE(text.has_value()) << name;
            EXPECT_GT(text->size(), 1000u) << name; // the whole text, not a stub
        }
    }
    EXPECT_EQ(used.size(), texts.size()) << "every licence above is one the catalogue uses";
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
