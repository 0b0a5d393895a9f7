// Catalogue rules over small tables: which rows load, categories, ids, selection, lists.

#include <algorithm>

#include "CatalogueFixture.h"
#include "catalogue/CatalogueTexts.h"
#include "catalogue/PuzzleLevels.h"
#include "catalogue/PuzzleProgressSaver.h"
#include "platform/core/Log.h"

namespace pellamo::testing {
namespace {

using PuzzleLevelsTest = CatalogueFixture;

// Order and repeats are kept, so comparing the result with a literal list checks the sequence too,
// not just which puzzles are present.
std::vector<std::string> Ids(const std::vector<PuzzleInfo>& list) {
    std::vector<std::string> ids;
    for (const auto& info : list) ids.push_back(info.id);
    return ids;
}

std::vector<std::string> CategoryNames() {
    std::vector<std::string> names;
    for (const auto& category : PuzzleLevels::categories()) names.push_back(category.Name);
    return names;
}

// Each row reads marker, category, id, comment, link, licence, author, and a row may stop early.
// Two different things end a row's chance to load: a missing marker drops that row alone, while an
// empty id drops it and everything below it.
TEST_F(PuzzleLevelsTest, RowsLoadUntilTheFirstEmptyIdAndSkipUnmarkedRows) {
    PuzzleLevels::LoadLevelsFromSheet(Table({
        {"x", "Sea", "a1", "Boats", "link", "CC BY 4.0", "Ann"},
        {"", "Sea", "skipped"},           // no marker
        {"x", "Art", "*b1* ", "Brushes"}, // stars and a space trimmed; short row
        {"x", "Sea", "a2"},               // Sea again: same category, first position
        {"x", "Art", ""},                 // empty id: the catalogue ends here
        {"x", "Late", "never"},
    }));
    // Categories stand in the order of their first loaded row, so the second Sea row after Art
    // neither moves Sea nor lists it twice.
    EXPECT_EQ(CategoryNames(), (std::vector<std::string>{"Sea", "Art"}));
    EXPECT_EQ(Ids(PuzzleLevels::GetLevelByCategoryName("Sea")), (std::vector<std::string>{"a1", "a2"}));
    const auto& art = PuzzleLevels::GetLevelByCategoryName("Art");
    ASSERT_EQ(art.size(), 1u);
    EXPECT_EQ(art[0].id, "b1");
    EXPECT_EQ(art[0].comment, "Brushes");
    // A row too short to hold credits still gets a licence record, with its fields left at their
    // defaults. That differs from a default PuzzleInfo, which has no record at all.
    ASSERT_TRUE(art[0].LicenseInfo);
    EXPECT_EQ(*art[0].LicenseInfo, ImageLicenseInfo{});
    const auto& first = PuzzleLevels::GetLevelByCategoryName("Sea")[0];
    // The sheet puts the link before licence and author, but the struct takes it last, so the
    // loader has to reorder the cells: "link", "CC BY 4.0", "Ann" becomes licence, author, link.
    EXPECT_EQ(*first.LicenseInfo, (ImageLicenseInfo{"CC BY 4.0", "Ann", "link"}));
    EXPECT_EQ(first.GetImageResPath(), "Images/Sea/a1");
    // Asking for a category that never loaded gives an empty list, not an error.
    EXPECT_TRUE(PuzzleLevels::GetLevelByCategoryName("Late").empty());
}

TEST_F(PuzzleLevelsTest, CurrentCategoryAndNextPuzzle) {
    PuzzleLevels::LoadLevelsFromSheet(Table({{"x", "Sea", "a1"}, {"x", "Sea", "a2"}, {"x", "Art", "b1"}}));
    platform::LogCapture log;
    PuzzleLevels::SetCurrentCategory("Sea");
    EXPECT_EQ(Ids(PuzzleLevels::GetCurrentLevel()), (std::vector<std::string>{"a1", "a2"}));

    PuzzleLevels::SetCurrentPuzzleInfo(PuzzleLevels::GetCurrentLevel()[1]);
    EXPECT_TRUE(log.Contains("Set Current Puzzle: a2"));
    // a2 is the last of Sea, so without wrapping there is no next puzzle; with true the search
    // goes round to a1.
    EXPECT_FALSE(PuzzleLevels::GetNextPuzzleInfo(false));
    EXPECT_EQ(PuzzleLevels::GetNextPuzzleInfo(true)->id, "a1");
    PuzzleLevels::SetCurrentPuzzleInfo(PuzzleLevels::GetCurrentLevel()[0]);
    EXPECT_EQ(PuzzleLevels::GetNextPuzzleInfo(false)->id, "a2");

    // An unknown name still replaces the current category: a placeholder takes that name and has
    // no puzzles. The chosen puzzle, a1, is left alone, which the next checks rely on.
    PuzzleLevels::SetCurrentCategory("sea"); // exact comparison
    EXPECT_TRUE(log.Contains("Category not found: sea"));
    EXPECT_EQ(PuzzleLevels::currentCategory().Name, "sea");
    EXPECT_TRUE(PuzzleLevels::GetCurrentLevel().empty());
    // Next walks the puzzle's own category whatever the menu shows.
    EXPECT_EQ(PuzzleLevels::GetNextPuzzleInfo(true)->id, "a2");
    // An order from My Puzzles leads to the next of it that is not finished, never to itself.
    PuzzleLevels::SetNextPuzzleOrder({"b1", "a1"});
    // The given order now replaces the category. a1 is last in it, so wrapping leads to b1 and not
    // wrapping finds nothing.
    EXPECT_EQ(PuzzleLevels::GetNextPuzzleInfo(true)->id, "b1");
    EXPECT_FALSE(PuzzleLevels::GetNextPuzzleInfo(false));
    PuzzleLevels::SetNextPuzzleOrder({"a1"});
    // Even with wrapping, an order holding just the current puzzle has no next one.
    EXPECT_FALSE(PuzzleLevels::GetNextPuzzleInfo(true));
    EXPECT_EQ(CategoryNames().size(), 2u); // the placeholder is not added

    PuzzleLevels::SetCurrentPuzzleInfo(std::nullopt);
    EXPECT_TRUE(log.Contains("Set Current Puzzle: NULL"));
    EXPECT_FALSE(PuzzleLevels::currentPuzzleInfo());
}

TEST_F(PuzzleLevelsTest, RandomListTakesEveryPuzzleOnceAndTheFixedOrderIsStable) {
    std::vector<std::vector<std::string>> rows;
    // Even numbers go to Art and odd ones to Sea. Art comes first, so catalogue order is p0, p2 …
    // p24, then p1, p3 … p23.
    for (int i = 0; i < 25; ++i) rows.push_back({"x", i % 2 ? "Sea" : "Art", "p" + std::to_string(i)});
    PuzzleLevels::LoadLevelsFromSheet(Table(rows));

    auto all = Ids(PuzzleLevels::GetRandomPuzzleList(40, true));
    // Asking for 40 of 25 puzzles gives all 25, with no padding or repeats.
    ASSERT_EQ(all.size(), 25u);
    std::sort(all.begin(), all.end());
    // std::unique only finds equal neighbours, hence the sort before it; getting end() back means
    // no id was repeated.
    EXPECT_EQ(std::unique(all.begin(), all.end()), all.end());

    float next = 1.0f; // descending draws reverse the catalogue order
    PuzzleLevels::SetRandomSource([&] { return next -= 0.01f; });
    const auto reversed = Ids(PuzzleLevels::GetRandomPuzzleList(3, true));
    // The lowest draw comes first. Draws fall by 0.01 along the catalogue, so the puzzles at its
    // end get the smallest ones and lead the list.
    EXPECT_EQ(reversed, (std::vector<std::string>{"p23", "p21", "p19"})); // Sea's last, from the end

    const auto fixed = Ids(PuzzleLevels::GetRandomPuzzleList(10, false));
    EXPECT_EQ(fixed.size(), 10u);
    // The falling random source is still installed here, so equal results show that the fixed
    // order does not depend on it.
    EXPECT_EQ(fixed, Ids(PuzzleLevels::GetRandomPuzzleList(10, false)));
    EXPECT_TRUE(PuzzleLevels::GetRandomPuzzleList(-1, true).empty());
}

TEST_F(PuzzleLevelsTest, FixedOrderTellsApartHashesThatAFloatWouldRoundTogether) {
    // The hashes of "Seap16656" (4289660128) and "Seap50895" (4289660081) differ by 47, well under
    // a float's step of 256 up there: rounded to floats they would tie and keep catalogue order.
    PuzzleLevels::LoadLevelsFromSheet(Table({{"x", "Sea", "p16656"}, {"x", "Sea", "p50895"}}));
    // The smaller hash goes first, which is the reverse of the row order. A tie would leave p16656
    // in front and fail here.
    EXPECT_EQ(Ids(PuzzleLevels::GetRandomPuzzleList(2, false)), (std::vector<std::string>{"p50895", "p16656"}));
}

TEST_F(PuzzleLevelsTest, CategoryShareCountsHalfForStartedPuzzles) {
    PuzzleLevels::LoadLevelsFromSheet(
        Table({{"x", "Sea", "a"}, {"x", "Sea", "b"}, {"x", "Sea", "c"}, {"x", "Sea", "d"}}));
    EXPECT_FLOAT_EQ(PuzzleLevels::GetCategoryProgress("Sea"), 0.0f);
    PuzzleProgressSaver::SetPuzzleProgress("a", 6, 100, 60);
    PuzzleProgressSaver::SetPuzzleProgress("b", 6, 30, 20);
    // A finished puzzle counts 1 and a started one a half, whatever its percentage: (1 + 0.5 + 0 +
    // 0) / 4 = 0.375. After a is reset, 0.5 / 4 = 0.125 remains.
    EXPECT_FLOAT_EQ(PuzzleLevels::GetCategoryProgress("Sea"), 0.375f);
    EXPECT_FLOAT_EQ(PuzzleLevels::GetCategoryProgress("Nowhere"), 0.0f);
    PuzzleProgressSaver::SetPuzzleProgress("a", 6, 0, 0); // a reset lowers the share
    EXPECT_FLOAT_EQ(PuzzleLevels::GetCategoryProgress("Sea"), 0.125f);
}

TEST_F(PuzzleLevelsTest, PuzzleListFollowsProgressOrderAndTakesTheFirstOfARepeatedId) {
    PuzzleLevels::LoadLevelsFromSheet(Table({{"x", "Sea", "a"}, {"x", "Art", "a"}, {"x", "Art", "b"}}));
    // Each clock reading is later than the one before, so no two saves share a time and the
    // expected order cannot hang on a tie.
    int tick = 0;
    PuzzleProgressSaver::SetClock([&] {
        return LocalTimestamp{LocalTimestamp::TimePoint(LocalTimestamp::Ticks(++tick * 10000000LL)), 0};
    });
    platform::LogCapture log;
    PuzzleProgressSaver::SetPuzzleProgress("a", 6, 50, 1);
    PuzzleProgressSaver::SetPuzzleProgress("gone", 6, 50, 1);
    PuzzleProgressSaver::SetPuzzleProgress(PuzzleLevels::kDebugSaveId, 6, 50, 1);
    PuzzleProgressSaver::SetPuzzleProgress("b", 6, 100, 1);

    const auto list = PuzzleLevels::GetPuzzleList(PuzzleFilter::All);
    // b was saved last and comes first. Of the four saves, "gone" has no catalogue row and is
    // logged, while the debug save is left out silently.
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"b", "a"}));
    // Id a exists in both Sea and Art, and the saved progress names only the id; the earlier
    // catalogue entry wins.
    EXPECT_EQ(list[1].categoryName, "Sea");
    EXPECT_TRUE(log.Contains("GetPuzzleList(All), Puzzle not found: gone"));
    EXPECT_FALSE(log.Contains("not found: debug_save"));
    EXPECT_EQ(Ids(PuzzleLevels::GetPuzzleList(PuzzleFilter::Completed)), (std::vector<std::string>{"b"}));
}

TEST_F(PuzzleLevelsTest, CreativeCommonsNeedsCcSpaceAndMore) {
    struct Case {
        const char* license;
        bool cc;
    };
    // The test is for the prefix "CC " with at least one character after it. "CC " alone has
    // nothing following, and "CC-BY" and "CC0 1.0" lack the space in third place.
    const Case cases[] = {{"CC BY 4.0", true}, {"CC ", false},      {"CC-BY", false},
                          {"CC0 1.0", false},  {"GPL-2.0+", false}, {"", false}};
    for (const auto& c : cases) {
        PuzzleInfo info;
        info.LicenseInfo = ImageLicenseInfo{c.license, "", ""};
        EXPECT_EQ(info.IsCreativeCommons(), c.cc) << c.license;
    }
    EXPECT_FALSE(PuzzleInfo{}.IsCreativeCommons()); // no credit data at all
}

TEST_F(PuzzleLevelsTest, DisplayNameFallsBackToTheComment) {
    PuzzleLevels::LoadLevelsFromSheet(Table({{"x", "Sea", "a", "Boats"}, {"x", "Sea", "b", "Pier"}}));
    // A text that is not found comes back as its token between # signs, and PellamoName takes that
    // as the cue to use the comment. Only b in section "Puzzles" has a text, so a shows "Boats".
    CatalogueTexts::SetLookup([](const std::string& token, const std::string& section, bool english) {
        if (token == "b" && section == "Puzzles") return std::string(english ? "The Pier" : "Le ponton");
        return "#" + token + "#";
    });
    const auto& sea = PuzzleLevels::GetLevelByCategoryName("Sea");
    EXPECT_EQ(sea[0].PellamoName(), "Boats");
    EXPECT_EQ(sea[1].PellamoName(), "Le ponton");
    EXPECT_EQ(sea[1].Name_EN(), "The Pier");
    // Name() does not get the "Puzzles" text, and it returns the marked token as it is, without
    // falling back to the comment "Pier".
    EXPECT_EQ(sea[1].Name(), "#b#");
    // No puzzle was selected in this test, yet a current one exists. With neither a text nor a
    // comment, its name is empty and not a marked token.
    EXPECT_EQ(PuzzleLevels::currentPuzzleInfo()->PellamoName(), ""); // the default has no comment
}

TEST_F(PuzzleLevelsTest, MissingPictureIsLoggedWithItsPath) {
    PuzzleInfo info;
    info.categoryName = "Sea";
    info.id = "nope";
    platform::LogCapture log;
    // The loader hands back an empty pointer. The call passes on an empty result and logs the path
    // built from category and id, so a wrong table row can be traced.
    const auto texture = info.LoadTextureFromRes([](const std::string&) { return std::unique_ptr<int>(); });
    EXPECT_FALSE(texture);
    EXPECT_TRUE(log.Contains("LoadTextureFromRes() == null, Images/Sea/nope"));
}

} // namespace
} // namespace pellamo::testing
