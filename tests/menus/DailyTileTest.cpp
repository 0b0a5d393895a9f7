// The puzzle of the day in the menu: it leads Discover with its badge and streak, is not shown
// twice, and the automation channel's `tile` says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "catalogue/PuzzleLevels.h"
#include "catalogue/PuzzleOfTheDay.h"
#include "menus/MenuFixture.h"
#include "platform/io/Prefs.h"
#include "platform/io/WallClock.h"
#include "platform/ui/Text.h"
#include "shell/MyLang.h"

namespace pellamo::testing {
namespace {

class DailyTileTest : public MenuFixture {
protected:
    static nlohmann::ordered_json TileOf(const PellamoMenuItem& item) {
        nlohmann::ordered_json node;
        item.DescribeState(node);
        return node["tile"];
    }
};

TEST_F(DailyTileTest, TheDailyPuzzleLeadsDiscoverWithItsBadgeAndStreakOnlyThere) {
    platform::WallClock::SetForTests({2026, 8, 14, 10, 0, 0});
    platform::Prefs::SetInt(PuzzleOfTheDay::kStreakKey, 6);
    platform::Prefs::SetInt(PuzzleOfTheDay::kLastDayKey, PuzzleOfTheDay::Today());
    LoadMenuScene();
    const auto tiles = Tiles();
    size_t puzzles = 0;
    for (const auto& category : PuzzleLevels::categories())
        puzzles += PuzzleLevels::GetLevelByCategoryName(category.Name).size();
    ASSERT_EQ(tiles.size(), std::min(puzzles, static_cast<size_t>(PellamoMenuControl::kDiscoverCount)));
    const std::string daily = PuzzleOfTheDay::GetTodayPuzzleInfo()->id;
    EXPECT_EQ(tiles[0]->puzzleInfo->id, daily);
    EXPECT_TRUE(tiles[0]->dailyBadge->activeInHierarchy());
    EXPECT_TRUE(tiles[0]->dailyStreak->activeInHierarchy());
    EXPECT_EQ(tiles[0]->dailyStreakText->text(), "6");
    EXPECT_EQ(tiles[0]->dailyBadge->Find("Today/Daily_Today")->GetComponent<platform::Text>()->text(),
              MyLang::Get("Daily_Today"));
    const auto first = TileOf(*tiles[0]);
    EXPECT_EQ(first["daily"], true);
    EXPECT_EQ(first["streak"], 6);
    std::set<std::string> ids;
    for (size_t i = 1; i < tiles.size(); ++i) {
        ids.insert(tiles[i]->puzzleInfo->id);
        EXPECT_FALSE(tiles[i]->dailyBadge->activeSelf()) << i;
        EXPECT_FALSE(TileOf(*tiles[i]).contains("daily")) << i;
    }
    EXPECT_EQ(ids.count(daily), 0u) << "the daily puzzle is shown twice";

    // Another day: another puzzle leads, and a skipped day shows no streak.
    platform::WallClock::SetForTests({2026, 8, 16, 10, 0, 0});
    Switch(MenuState::Categories);
    Switch(MenuState::Discover);
    EXPECT_EQ(Tiles()[0]->puzzleInfo->id, PuzzleOfTheDay::GetTodayPuzzleInfo()->id);
    EXPECT_FALSE(Tiles()[0]->dailyStreak->activeSelf());
    EXPECT_EQ(TileOf(*Tiles()[0])["streak"], 0);
    // A category lists the daily puzzle as a plain tile.
    Switch(MenuState::Categories);
    for (auto* tile : Tiles()) EXPECT_FALSE(TileOf(*tile).contains("daily"));
}

} // namespace
} // namespace pellamo::testing
