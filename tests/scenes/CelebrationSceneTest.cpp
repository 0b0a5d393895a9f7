// The celebration in the real play scene: a finished board runs stars, balloons and the large
// buttons in order and stays; the large buttons start the puzzle over or move on to the next one.
#include <string>

#include "catalogue/PuzzleLevels.h"
#include "handling/PuzzlePartDragHandler.h"
#include "support/SoundJournal.h"
#include "scenes/PlaySceneFixture.h"
#include "shell/Stars.h"

namespace scenetest {
namespace {

// Drives the real play scene on simulated time, with the pieces sent home by their own drag
// handlers instead of by pointer drags. StartAndFinish leaves the board complete and half a second
// into what follows, so the waits in the tests count on from there. The large buttons are then
// tapped at their screen positions, and Docked tells whether a fresh board has been dealt.
class CelebrationSceneTest : public PlaySceneTest {
protected:
    // Starts the first puzzle of "Sea" (so it has a next one) and sends every piece home.
    void StartAndFinish() {
        pellamo::PuzzleLevels::SetCurrentCategory("Sea");
        const auto& sea = pellamo::PuzzleLevels::GetLevelByCategoryName("Sea");
        ASSERT_GE(sea.size(), 2u);
        pellamo::PuzzleLevels::SetCurrentPuzzleInfo(sea[0]);
        Start(4);
        // The 0.5 s run outlasts the 0.2 flight passed here, so the pieces have landed before
        // completion is checked.
        for (JigsawPuzzlePart* p : board().AllPuzzleParts()) p->ppDragHandler()->GoToHome(0.2f);
        world.RunFor(0.5);
        ASSERT_TRUE(board().IsPuzzleCompleted());
    }
    platform::Node& LargeButtons() { return *board().largeButtonPanel; }
    void TapLargeButton(const std::string& name) {
        platform::Node* button = LargeButtons().Find("Row/" + name + "/Button");
        ASSERT_NE(button, nullptr) << name;
        const platform::Vector2 at = ScreenOf(*button);
        // Pointer -1 is the mouse, as in the fixture's Drag.
        world.Tap(-1, at.x, at.y);
    }
    int Docked() {
        int n = 0;
        for (JigsawPuzzlePart* p : board().AllPuzzleParts()) n += p->state() == State::Docked;
        return n;
    }
};

TEST_F(CelebrationSceneTest, AFinishedBoardCelebratesInOrderAndWaitsWithItsLargeButtons) {
    StartAndFinish();
    platform::Node& balloons = *board().balloonGenerator;
    auto* stars = board().stars->GetComponent<pellamo::Stars>();
    EXPECT_FALSE(balloons.activeSelf());
    world.RunFor(2.0); // picture, then the one star a board of 16 pieces earns
    EXPECT_EQ(stars->ShownStarCount(), 1);
    EXPECT_FALSE(LargeButtons().activeSelf());
    world.RunFor(1.5);
    EXPECT_TRUE(balloons.activeSelf()) << "balloons follow the stars";
    EXPECT_FALSE(LargeButtons().activeSelf());
    world.RunFor(23.0);
    EXPECT_FALSE(balloons.activeSelf());
    EXPECT_TRUE(LargeButtons().activeSelf());
    EXPECT_GE(testsupport::SoundCount("StarSound"), 1);
    world.RunFor(3.0);
    EXPECT_TRUE(world.LogContains("PuzzleControl: scene loader switched off; staying"));
    EXPECT_EQ(world.scenes().ActiveSceneName(), "Scene Play");
}

TEST_F(CelebrationSceneTest, ReplayStartsThePuzzleOverAndNextMovesOnToTheNextPicture) {
    StartAndFinish();
    world.RunFor(30.0);
    ASSERT_TRUE(LargeButtons().activeSelf());
    // Copied as a string, because the current puzzle changes once Next is tapped.
    const std::string first = pellamo::PuzzleLevels::currentPuzzleInfo()->id;

    TapLargeButton("Replay Button");
    world.RunFor(8.0);
    // Start(4) gives 4 x 4 = 16 pieces, so 16 docked means none stayed home from the finished
    // round.
    EXPECT_EQ(Docked(), 16);
    EXPECT_TRUE(board().IsPuzzleEnabled());
    EXPECT_FALSE(LargeButtons().activeSelf());
    EXPECT_FALSE(board().stars->activeSelf());
    EXPECT_EQ(pellamo::PuzzleLevels::currentPuzzleInfo()->id, first);

    // The pieces are fetched again through board(), since pointers from before the replay may no
    // longer be valid.
    for (JigsawPuzzlePart* p : board().AllPuzzleParts()) p->ppDragHandler()->GoToHome(0.2f);
    world.RunFor(30.0);
    ASSERT_TRUE(LargeButtons().activeSelf());
    TapLargeButton("Next Button");
    world.RunFor(8.0);
    EXPECT_NE(pellamo::PuzzleLevels::currentPuzzleInfo()->id, first);
    EXPECT_EQ(Docked(), 16);
    EXPECT_FALSE(LargeButtons().activeSelf());
}

} // namespace
} // namespace scenetest
