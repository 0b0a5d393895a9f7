// The menu's views: what each one builds, how the large buttons and Back move between them, and
// which scroll offset a view starts at.
#include <gtest/gtest.h>

#include <chrono>

#include "catalogue/PuzzleLevels.h"
#include "catalogue/PuzzleProgressSaver.h"
#include "support/SoundJournal.h"
#include "menus/MenuFixture.h"
#include "menus/PellamoMenuLargeButton.h"
#include "platform/ui/Text.h"
#include "shell/AdNotifications.h"
#include "shell/TextTruncator.h"
#include "shell/MyLang.h"

namespace pellamo::testing {
namespace {

// Drives the menu through simulated frames, taps and Back presses, then checks the grid's tiles,
// the header, the buttons and the scroll offset. A view change is a fade-out, a rebuild of the
// grid and a fade-in, so tests let the world run before they read the new view, or run it for less
// when they want to see the fade itself. The view shown, the saved view and the scroll offsets are
// reached through static calls and outlast a scene load, which is how a return from a puzzle finds
// its place again.
class PellamoMenuControlTest : public MenuFixture {};

std::string HeaderText(PellamoMenuControl& control) {
    return control.labelHeader->originalText;
}

TEST_F(PellamoMenuControlTest, OpensOnDiscoverAndSwitchesViewsWithTheLargeButtons) {
    auto& control = LoadMenuScene();
    EXPECT_EQ(PellamoMenuControl::menuState(), MenuState::Discover);
    EXPECT_EQ(HeaderText(control), MyLang::Get("Discover"));
    EXPECT_EQ(Tiles().size(), 40u); // 40 drawn from the 86 shipped pictures
    EXPECT_FALSE(control.buttonBack->activeSelf());
    // The whole list is compared, so a second notification posted while the menu opens would fail
    // here too.
    EXPECT_EQ(AdNotifications::Posted(), (std::vector<int>{AdNotifications::MainMenu}));

    Switch(MenuState::Categories);
    EXPECT_EQ(HeaderText(control), MyLang::Get("Category"));
    // An ASSERT, because the loop below uses the tile's index in categories() and must not run
    // past its end.
    ASSERT_EQ(Tiles().size(), PuzzleLevels::categories().size());
    for (size_t i = 0; i < Tiles().size(); ++i) {
        EXPECT_TRUE(Tiles()[i]->isCategoryItem);
        EXPECT_EQ(Tiles()[i]->category, PuzzleLevels::categories()[i]);
    }

    TapNode(Tiles()[1]->node()); // a category tile opens that category
    // The tap starts a fade; the category's tiles can be read once it has run.
    world.RunFor(kSettle);
    EXPECT_EQ(PellamoMenuControl::menuState(), MenuState::CurrentCategory);
    EXPECT_EQ(PuzzleLevels::currentCategory(), PuzzleLevels::categories()[1]);
    EXPECT_EQ(HeaderText(control), PuzzleLevels::categories()[1].Name); // no table yet: its own name
    EXPECT_TRUE(control.buttonBack->activeSelf());
    EXPECT_EQ(Tiles().size(), PuzzleLevels::GetCurrentLevel().size());
    for (auto* tile : Tiles()) EXPECT_EQ(tile->puzzleInfo->categoryName, PuzzleLevels::categories()[1].Name);

    world.PressBack(); // Back in a category returns to the categories, and does not arm the quit
    world.RunFor(kSettle);
    EXPECT_EQ(PellamoMenuControl::menuState(), MenuState::Categories);
    EXPECT_FALSE(control.buttonBack->activeSelf());
    EXPECT_FALSE(world.LogContains("QuitOnDoubleBackKey: quit"));
}

// A cold start has an empty grid: its tiles come in the frame after the first, fading in from
// nothing, without a fade-out of nothing first.
TEST_F(PellamoMenuControlTest, AColdStartBuildsTheTilesAtOnceAndFadesThemIn) {
    TermsAndPrivacyConsent::SetAccepted(true);
    RegisterScenes(world.scenes());
    world.scenes().LoadSceneImmediate("Main Menu");
    // Enough frames for the delayed build of the tiles, yet few enough that the fade-in is still
    // below half.
    world.RunFrames(3);
    EXPECT_FALSE(Tiles().empty()) << "tiles three frames after the start";
    ASSERT_TRUE(Control().canvasGroup);
    EXPECT_LT(Control().canvasGroup->alpha, 0.5f) << "the new tiles fade in";
    world.RunFor(PellamoMenuControl::kFadeTime + 0.1);
    EXPECT_FLOAT_EQ(Control().canvasGroup->alpha, 1.0f);
}

TEST_F(PellamoMenuControlTest, LargeButtonsShowTheirViewAsSelectedAfterTheFadeOut) {
    LoadMenuScene();
    auto buttons = Control().node().root().GetComponentsInChildren<PellamoMenuLargeButton>();
    // Guards buttons[2] below, the one that opens My Puzzles.
    ASSERT_EQ(buttons.size(), 3u);
    auto selected = [&] {
        std::vector<MenuState> states;
        for (auto* b : buttons)
            if (b->isSelected()) states.push_back(b->menuState);
        return states;
    };
    EXPECT_EQ(selected(), (std::vector<MenuState>{MenuState::Discover}));
    TapNode(buttons[2]->node());
    EXPECT_EQ(selected(), (std::vector<MenuState>{MenuState::Discover})); // still fading out
    // Longer than the fade-out, after which the view changes and the selection moves with it.
    world.RunFor(0.25);
    EXPECT_EQ(selected(), (std::vector<MenuState>{MenuState::MyPuzzles}));
    // One tap gives two sounds under separate names: the control's for the change of view and the
    // button's own.
    EXPECT_EQ(testsupport::SoundCount("PellamoMenuControl"), 1);
    EXPECT_EQ(testsupport::SoundCount("Button"), 1);
}

TEST_F(PellamoMenuControlTest, TheButtonOfTheViewShownOnlyPlaysItsOwnSound) {
    LoadMenuScene();
    // Kept only to compare addresses: a rebuilt grid would have a new tile in front, even if it
    // showed the same picture.
    auto* firstTile = Tiles().front();
    auto buttons = Control().node().root().GetComponentsInChildren<PellamoMenuLargeButton>();
    TapNode(buttons[0]->node()); // Discover, already shown
    world.RunFor(kSettle);
    EXPECT_EQ(Tiles().front(), firstTile); // nothing rebuilt
    EXPECT_FALSE(Control().IsFading());
    EXPECT_EQ(testsupport::SoundCount("PellamoMenuControl"), 0);
    EXPECT_EQ(testsupport::SoundCount("Button"), 1);
}

TEST_F(PellamoMenuControlTest, FadeMakesTheGridIgnoreInputAndEndsOpaqueEvenWhenCutShort) {
    auto& control = LoadBareGrid();
    control.SetMenuState(MenuState::Categories, false);
    world.RunFrames(6);
    EXPECT_FALSE(control.canvasGroup->interactable);
    EXPECT_FALSE(control.canvasGroup->blocksRaycasts);
    // Six frames after the call the fade has made seven of its twelve steps, so alpha is about
    // 0.417. One step is 1/12, about 0.083, so the tolerance of 0.02 catches a fade that is a
    // single step early or late.
    EXPECT_NEAR(control.canvasGroup->alpha, 1.0f - 7.0f / 12.0f, 0.02f);
    control.SetMenuState(MenuState::MyPuzzles, false); // a second tap starts over
    world.RunFor(kSettle);
    EXPECT_EQ(control.canvasGroup->alpha, 1.0f);
    // The interrupted fade had switched input off, so the second one must switch it back on;
    // otherwise the grid would stay dead to taps.
    EXPECT_TRUE(control.canvasGroup->interactable);
    EXPECT_TRUE(control.canvasGroup->blocksRaycasts);
    EXPECT_EQ(PellamoMenuControl::menuState(), MenuState::MyPuzzles);
}

// Each view records its own offset, but whether it is used on opening depends on the view and on
// how it was reached. Categories is left at 300 and gets 300 back on return, while Discover is
// left at 500 and still opens at 0.
TEST_F(PellamoMenuControlTest, ScrollOffsetsFollowTheViewRules) {
    auto& control = LoadBareGrid();
    Switch(MenuState::Categories);
    ScrollTo(300);
    // The click handler takes no argument, so the category has to be set before the call.
    PuzzleLevels::SetCurrentCategory("Sea");
    control.OnClickCategoryMenuItem();
    world.RunFor(kSettle);
    EXPECT_EQ(Offset(), 0.0f) << "a category opened from the categories starts at the top";
    ScrollTo(150);
    control.OnButtonBackPressed();
    world.RunFor(kSettle);
    EXPECT_EQ(Offset(), 300.0f) << "back restores the categories' offset";

    Switch(MenuState::Discover);
    EXPECT_EQ(Offset(), 0.0f);
    ScrollTo(500);
    Switch(MenuState::MyPuzzles);
    EXPECT_EQ(Offset(), 0.0f);
    Switch(MenuState::Discover);
    EXPECT_EQ(Offset(), 0.0f) << "Discover always starts at the top";
    // The 500 was recorded on leaving Discover all the same; only the opening ignores it. Slots
    // are indexed by the enum's value.
    EXPECT_EQ(PellamoMenuControl::scrollPositions()[static_cast<int>(MenuState::Discover)], 500.0f);
}

TEST_F(PellamoMenuControlTest, ReturningFromAPuzzleReopensItsCategoryAtTheSavedOffset) {
    LoadBareGrid();
    Switch(MenuState::Categories);
    ScrollTo(300);
    PuzzleLevels::SetCurrentCategory("Sea");
    Control().OnClickCategoryMenuItem();
    world.RunFor(kSettle);
    ScrollTo(150);
    Control().SaveScrollPosition(); // what a puzzle tile does before leaving for the difficulty scene

    // No view is chosen after this load: the category and its 150 come from what was saved before
    // it. Control() is called afresh from here on, since the control belongs to the loaded scene.
    LoadBareGrid(); // the menu scene again, after playing
    EXPECT_EQ(PellamoMenuControl::menuState(), MenuState::CurrentCategory);
    EXPECT_EQ(Offset(), 150.0f);
    Control().OnButtonBackPressed();
    world.RunFor(kSettle);
    // The categories' offset has its own slot, so neither the 150 nor the reload has disturbed it.
    EXPECT_EQ(Offset(), 300.0f);
    // The last saved view is still the category, so another category starts at its offset.
    EXPECT_EQ(PellamoMenuControl::savedMenuState(), MenuState::CurrentCategory);
    PuzzleLevels::SetCurrentCategory("Animals");
    Control().OnClickCategoryMenuItem();
    world.RunFor(kSettle);
    // Sea and Animals share one slot: the 150 left by Sea is now applied to Animals.
    EXPECT_EQ(Offset(), 150.0f);
}

TEST_F(PellamoMenuControlTest, DiscoverDrawsANewSelectionEveryTimeItIsBuilt) {
    LoadBareGrid();
    auto ids = [&] {
        std::vector<std::string> out;
        for (auto* t : Tiles()) out.push_back(t->puzzleInfo->id);
        return out;
    };
    // Held as strings, since the tiles they were read from are replaced by the two switches.
    const auto first = ids();
    Switch(MenuState::Categories);
    Switch(MenuState::Discover);
    EXPECT_EQ(ids().size(), first.size());
    // The order counts too: with 40 pictures drawn from 86, getting the same ids in the same order
    // twice is too unlikely to matter.
    EXPECT_NE(ids(), first);
}

TEST_F(PellamoMenuControlTest, MyPuzzlesShowsTheStartMessageOnlyWhileEmpty) {
    auto& control = LoadMenuScene();
    Switch(MenuState::MyPuzzles);
    EXPECT_TRUE(Tiles().empty());
    EXPECT_EQ(HeaderText(control), MyLang::Get("My_Puzzles"));
    EXPECT_TRUE(control.Start_Puzzle_Message->activeInHierarchy());
    EXPECT_EQ(control.Start_Puzzle_Message->Find("Start_Puzzle_Message")->GetComponent<platform::Text>()->text(),
              MyLang::Get("Start_Puzzle_Message"));

    // Two records, the older one first in the file; the gone puzzle is left out.
    using namespace std::chrono;
    const auto t0 = system_clock::now();
    // The clock is pinned so that the two records lie exactly five minutes apart and their order
    // cannot depend on how fast the test runs.
    PuzzleProgressSaver::SetClock([t0] { return LocalTimestamp::FromSystem(t0); });
    const auto sea = PuzzleLevels::GetLevelByCategoryName("Sea");
    ASSERT_GE(sea.size(), 2u);
    PuzzleProgressSaver::SetPuzzleProgress(sea[0].id, 6, 30, 10);
    // This id belongs to no picture: three records are saved, but only two tiles are expected
    // below.
    PuzzleProgressSaver::SetPuzzleProgress("no-such-puzzle", 6, 30, 10);
    PuzzleProgressSaver::SetClock([t0] { return LocalTimestamp::FromSystem(t0 + minutes(5)); });
    PuzzleProgressSaver::SetPuzzleProgress(sea[1].id, 8, 100, 90);
    // My Puzzles is already the view shown, so the test goes away and back to have the grid
    // rebuilt with the new records.
    Switch(MenuState::Discover);
    Switch(MenuState::MyPuzzles);
    ASSERT_EQ(Tiles().size(), 2u);
    // Newest first: sea[1] was saved at t0 plus five minutes and comes before sea[0] from t0, the
    // reverse of the order of saving.
    EXPECT_EQ(Tiles()[0]->puzzleInfo->id, sea[1].id);
    EXPECT_EQ(Tiles()[1]->puzzleInfo->id, sea[0].id);
    EXPECT_FALSE(control.Start_Puzzle_Message->activeInHierarchy());
    // The clock is static and would otherwise carry the pinned time into later tests.
    PuzzleProgressSaver::SetClock(nullptr);
}

TEST_F(PellamoMenuControlTest, APuzzleTileBecomesCurrentAndOpensTheDifficultyScene) {
    LoadMenuScene();
    auto* tile = Tiles()[1];
    // A copy, so the comparison does not depend on the tile still existing after the tap.
    const PuzzleInfo chosen = *tile->puzzleInfo;
    TapNode(tile->node());
    EXPECT_EQ(PuzzleLevels::currentPuzzleInfo(), chosen);
    // The tap also saves the view, so the menu can reopen on Discover after the puzzle.
    EXPECT_EQ(PellamoMenuControl::savedMenuState(), MenuState::Discover);
    world.RunFor(1.2);
    EXPECT_EQ(world.scenes().ActiveSceneName(), "Scene Select Dificulty");
}

} // namespace
} // namespace pellamo::testing
