// The difficulty screen: its three faces by progress, the size selector on the stored size and
// storing the centred one, the main button, Back, the state dump and language refreshes.
#include <cstdlib>
#include <filesystem>

#include "catalogue/PuzzleLevels.h"
#include "catalogue/PuzzleSizes.h"
#include "menus/MyContinueButton.h"
#include "menus/PellamoDifficultySelector.h"
#include "platform/io/Prefs.h"
#include "platform/sdk/ShareService.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "shell/TextTruncator.h"
#include "menus/DifficultySceneFixture.h"

namespace menutest {
namespace {

using Face = pellamo::SelectDifficultyDialogControl::Face;

// Each case writes its record and then loads the scene afresh, since the face is checked on a
// newly opened screen rather than on one that is already showing.
TEST_F(DifficultySceneTest, ProgressPicksTheFace) {
    // header and button are tokens looked up in the localisation table, while state is the literal
    // word expected in the state dump.
    struct Case {
        int progress;
        Face face;
        const char *header, *button, *state;
    };
    // Progress 0 has to come first: Open(0) writes no record, so it relies on the new world
    // holding none. 1 and 100 are the edges, as a single percent already counts as started.
    const Case cases[] = {
        {0, Face::Select, "Select_Difficulty", "ButtonPlay", "select"},
        {1, Face::Progress, "In_Progress", "Continue", "progress"},
        {55, Face::Progress, "In_Progress", "Continue", "progress"},
        {100, Face::Complete, "Completed", "Share", "complete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        Open(c.progress);
        EXPECT_EQ(dialog().face(), c.face);
        EXPECT_EQ(find("Face/Select Difficulty Panel").activeSelf(), c.face == Face::Select);
        EXPECT_EQ(find("Face/Puzzle Progress Panel").activeSelf(), c.face == Face::Progress);
        EXPECT_EQ(find("Face/Puzzle Complete Panel").activeSelf(), c.face == Face::Complete);
        EXPECT_EQ(find("Puzzle View/Frame/Puzzle Image/Puzzle Grid").activeSelf(), c.face != Face::Complete);
        EXPECT_EQ(dialog().dialogHeader->originalText, Text(c.header));
        EXPECT_EQ(dialog().continueButton->text(), Text(c.button));
        EXPECT_EQ(dialog().continueButton->iconShown(), c.face == Face::Complete);
        EXPECT_EQ(dialog().puzzleLabel->node().activeSelf(), c.face == Face::Complete);
        nlohmann::ordered_json state;
        dialog().DescribeState(state);
        EXPECT_EQ(state["difficulty"]["face"], c.state);
        // The offered sizes are dumped on every face, not just on the one with the selector.
        EXPECT_EQ(state["difficulty"]["offered"].size(), std::size(pellamo::PuzzleSizes::kOffered));
    }
    // The completion face names the picture in the player's language.
    EXPECT_EQ(dialog().puzzleLabel->text(), pellamo::PuzzleLevels::currentPuzzleInfo()->PellamoName());
    EXPECT_EQ(dialog().puzzleLabel->text().find('#'), std::string::npos);
    // The progress panel shows the record: 425 s of play and 36 pieces.
    Open(55);
    // Only the two leading digits are compared, so the test does not pin what follows the number.
    EXPECT_EQ(find("Face/Puzzle Progress Panel/Card/Progress Track/Percent")
                  .GetComponent<platform::Text>()
                  ->text()
                  .substr(0, 2),
              "55");
    // 425 s is 7 × 60 + 5, hence 07:05.
    EXPECT_EQ(find("Face/Puzzle Progress Panel/Card/Stat/Value").GetComponent<platform::Text>()->text(), "07:05");
}

// The finished face names the picture: every title of the catalogue fits its label (two lines at
// most) in every language.
TEST_F(DifficultySceneTest, EveryPictureTitleFitsTheFinishedFaceInEveryLanguage) {
    Open(100);
    ASSERT_EQ(dialog().face(), Face::Complete);
    platform::Text& label = *dialog().puzzleLabel;
    const float height = label.node().rect().height;
    for (const pellamo::LangCode lang : pellamo::kAllLangCodes) {
        pellamo::MyLang::SetLanguage(lang);
        for (const auto& category : pellamo::PuzzleLevels::categories())
            for (const auto& puzzle : pellamo::PuzzleLevels::GetLevelByCategoryName(category.Name)) {
                label.SetText(puzzle.PellamoName());
                EXPECT_LE(label.preferredHeight(), height + 0.5f)
                    << pellamo::LangCodeName(lang) << ": \"" << label.text() << "\"";
            }
    }
}

// The size is stored before Open because the selector picks its page while the screen loads.
// Opening must leave that size alone; moving to another page replaces it.
TEST_F(DifficultySceneTest, SelectorOpensOnTheStoredSizeAndStoresTheCentredOne) {
    pellamo::AppSettings::SetPuzzlePiecesPerSide(8);
    Open(0);
    ASSERT_EQ(snap().currentPage(), 4); // 4 5 6 7 [8] 10 12 15 20 25 30
    EXPECT_EQ(pellamo::AppSettings::PuzzlePiecesPerSide(), 8);
    auto* grid = find("Puzzle View/Frame/Puzzle Image/Puzzle Grid").GetComponent<platform::UiImage>();
    // The address serves only for comparison, to tell whether another grid texture was put in.
    const auto* before = grid->sprite.texture.get();
    // The next page sits one page spacing right of the centre.
    const platform::Vector2 centre = ScreenOf(snap().node());
    world.Tap(-1, centre.x + 270, centre.y);
    // The stored size is read after the page has had a second to come to rest.
    world.RunFor(1.0);
    EXPECT_EQ(snap().currentPage(), 5);
    EXPECT_EQ(pellamo::AppSettings::PuzzlePiecesPerSide(), 10);
    EXPECT_TRUE(world.LogContains("CenteredPanel == 5"));
    EXPECT_NE(grid->sprite.texture.get(), before); // the overlay followed
    EXPECT_TRUE(grid->enabled());
    // A swipe to the left goes back towards the smaller sizes.
    world.Press(-1, centre.x, centre.y);
    // The pointer moves right, which pulls in the pages on the left. 400 pixels is about one and a
    // half spacings of 270, so the check below asks for a smaller size and not for an exact one.
    world.DragTo(-1, centre.x + 400, centre.y, 20);
    world.Release(-1);
    world.RunFor(1.0);
    EXPECT_LT(pellamo::AppSettings::PuzzlePiecesPerSide(), 10);
}

TEST_F(DifficultySceneTest, StartedPuzzleShowsItsOwnSizeAndStartOverOffersTheSelector) {
    pellamo::AppSettings::SetPuzzlePiecesPerSide(6);
    Open(40, 10);
    // The look alone keeps the stored choice; the screen shows the puzzle's own size.
    EXPECT_EQ(pellamo::AppSettings::PuzzlePiecesPerSide(), 6);
    EXPECT_EQ(find("Face/Puzzle Progress Panel/Card/Stat/Value").GetComponent<platform::Text>()->text(), "07:05");
    nlohmann::ordered_json described;
    dialog().DescribeState(described);
    EXPECT_EQ(described["difficulty"]["piecesPerSide"], 10);
    const platform::Vector2 startOver = ScreenOf(find("Face/Puzzle Progress Panel/Start Over"));
    world.Tap(-1, startOver.x, startOver.y);
    world.RunFor(1.2);
    EXPECT_EQ(pellamo::PuzzleProgressSaver::GetPuzzleProgress(), 0);
    ASSERT_EQ(world.scenes().ActiveSceneName(), "Scene Select Dificulty");
    world.RunFrames(2);
    EXPECT_EQ(dialog().face(), Face::Select);
    EXPECT_EQ(snap().currentPage(), 5); // 10 per side, where the puzzle was
}

TEST_F(DifficultySceneTest, StoredSizeWithoutAPanelOpensOnTheNearestOffered) {
    platform::Prefs::SetInt("PuzzlePiecesPerSide", 50); // taken by an earlier build's settings
    Open(0);
    EXPECT_TRUE(world.LogContains("AppSettings: stored pieces per side 50 is not offered; using 30"));
    EXPECT_FALSE(world.LogContains("Index Not Found"));
    EXPECT_EQ(snap().currentPage(), 10);
    // The page on show is the size that gets played.
    EXPECT_EQ(pellamo::AppSettings::PuzzlePiecesPerSide(), 30);
}

TEST_F(DifficultySceneTest, PlayAndContinueOpenTheBoardShareStays) {
    std::vector<std::string> shared;
    platform::ShareService::SetHandler([&](const platform::ShareRequest& r) {
        shared.push_back(r.filePath);
        return true;
    });
    // 0 comes first here too, because Open(0) would not clear an earlier record.
    for (int progress : {0, 40, 100}) {
        SCOPED_TRACE(progress);
        Open(progress);
        // The handler is called directly, so this covers what the button does and not whether a
        // tap reaches it.
        dialog().OnButtonClick();
        world.RunFor(1.2);
        EXPECT_EQ(world.scenes().ActiveSceneName(), progress == 100 ? "Scene Select Dificulty" : "Scene Play");
    }
    // One request for three presses also shows that Play and Continue share nothing.
    ASSERT_EQ(shared.size(), 1u); // the completed puzzle's button shares its picture
    EXPECT_TRUE(std::filesystem::exists(shared[0]));
}

TEST_F(DifficultySceneTest, BackReturnsToTheMainMenu) {
    Open(0);
    world.PressBack();
    world.RunFor(1.2);
    EXPECT_EQ(world.scenes().ActiveSceneName(), "Main Menu");
}

TEST_F(DifficultySceneTest, LanguageChangeRereadsTheTexts) {
    Open(40);
    UseLanguage("de");
    dialog().Localize();
    // Literal German is expected here: comparing with Text() would also pass if the language had
    // not changed.
    EXPECT_EQ(dialog().dialogHeader->originalText, "In Arbeit");
    EXPECT_EQ(dialog().continueButton->text(), "Weiter");
}

TEST_F(DifficultySceneTest, FacesInPortraitAndLandscape) {
    // To look at them: PELLAMO_TEST_SHOTS=<folder> keeps a picture of each face and shape.
    const char* keep = std::getenv("PELLAMO_TEST_SHOTS");
    struct Shape {
        int w, h;
        const char* lang;
    };
    // Phone and tablet proportions, each upright and on its side, every one in a different
    // language so that text lengths and scripts vary too.
    for (const Shape s :
         {Shape{1080, 1920, "en"}, Shape{1920, 1080, "ru"}, Shape{1536, 2048, "ko"}, Shape{2048, 1536, "fr"}}) {
        for (int progress : {0, 40, 100}) {
            UseLanguage(s.lang);
            // Open(0) leaves an existing record alone, so without this reset the second shape
            // would start with the 100 percent of the first and show the completion face in place
            // of the selector.
            pellamo::PuzzleProgressSaver::SetPuzzleProgress(pellamo::PuzzleLevels::kDefaultPuzzleId, 6, 0, 0);
            Open(progress, 6, s.w, s.h);
            world.RunFor(0.5);
            // Everything the player needs lies inside the window.
            for (const char* part : {"Continue Button", "Puzzle View", "Face", "Back Button"}) {
                // Corner 0 carries the smallest x and y and corner 2 the largest, so these two are
                // enough to bound the whole rectangle.
                const auto corners = find(part).GetWorldCorners();
                EXPECT_GE(corners[0].x, 0) << part << " " << s.w << "x" << s.h;
                EXPECT_GE(corners[0].y, 0) << part << " " << s.w << "x" << s.h;
                EXPECT_LE(corners[2].x, s.w) << part << " " << s.w << "x" << s.h;
                EXPECT_LE(corners[2].y, s.h) << part << " " << s.w << "x" << s.h;
            }
            // Shape and progress make twelve distinct names; the language can be left out because
            // each shape has just one.
            if (keep)
                world.Screenshot(std::filesystem::path(keep) /
                                 ("difficulty-" + std::to_string(s.w) + "x" + std::to_string(s.h) + "-" +
                                  std::to_string(progress) + ".png"));
        }
    }
}

} // namespace
} // namespace menutest
