// The picture's credit badge on the play screen: it appears once a Creative Commons picture is
// finished (never for other licences), and a tap shows the credit line for a few seconds.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "catalogue/CcLabel.h"
#include "catalogue/CcPanel.h"
#include "catalogue/PuzzleLevels.h"
#include "handling/PuzzlePartDragHandler.h"
#include "platform/ui/Text.h"
#include "scenes/PlaySceneFixture.h"
#include "shell/MyLang.h"

namespace scenetest {
namespace {

class CreditPanelSceneTest : public PlaySceneTest {
protected:
    // Finishes the board and runs the completion until the badge shows or the scene switches.
    bool FinishAndWaitForBadge(const std::string& puzzleId) {
        pellamo::PuzzleLevels::SetCurrentPuzzleInfo(pellamo::PuzzleLevels::FindPuzzleInfo(puzzleId));
        Start(4);
        platform::Ref<platform::Node> panel(&board().ccPanel->node());
        for (JigsawPuzzlePart* p : board().AllPuzzleParts()) p->ppDragHandler()->GoToHome(0.2f);
        // The badge comes after the celebration, about 25 s of balloons and stars.
        for (int frame = 0; frame < 1800 && panel; ++frame) {
            if (panel->activeSelf()) return true;
            world.RunFrames(1);
        }
        return false;
    }
};

TEST_F(CreditPanelSceneTest, CreativeCommonsPictureShowsItsBadgeAndCreditLine) {
    pellamo::MyLang::Init(); // the game's start does this; the credit captions come from the table
    ASSERT_TRUE(FinishAndWaitForBadge("f42ce15d-58e4-40a5-8a9a-b187e3fc7991")); // CC BY 4.0
    platform::Node& panel = board().ccPanel->node();
    platform::Node& label = *panel.Find("Cc Label");
    EXPECT_FALSE(label.activeSelf());
    const platform::Vector2 badge = ScreenOf(panel);
    world.Tap(-1, badge.x, badge.y);
    ASSERT_TRUE(label.activeSelf());
    // To look at it: PELLAMO_TEST_SHOTS=<folder> keeps a picture of the credit line.
    if (const char* keep = std::getenv("PELLAMO_TEST_SHOTS"))
        world.Screenshot(std::filesystem::path(keep) / "play-credit-line.png");
    EXPECT_NE(
        label.Find("Text")->GetComponent<platform::Text>()->text().find(pellamo::MyLang::Get("License") + " CC BY 4.0"),
        std::string::npos);
}

TEST_F(CreditPanelSceneTest, OtherLicencesNeverShowTheBadge) {
    EXPECT_FALSE(FinishAndWaitForBadge("55d6d660-5dd5-4378-a45a-d4c35fd14bc2")); // LGPL-3.0
}

} // namespace
} // namespace scenetest
