// The life of one puzzle on the board: the drop-down into the docks, clearing and hiding, the
// completion sequence, change events, autosaves and play time.

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <SDL.h>

#include "board/BoardFixture.h"
#include "board/PuzzleSaver.h"
#include "catalogue/PuzzleLevels.h"
#include "catalogue/PuzzleOfTheDay.h"
#include "platform/io/Prefs.h"
#include "platform/io/WallClock.h"
#include "catalogue/PuzzleProgressSaver.h"
#include "handling/PuzzlePartDock.h"
#include "platform/core/Time.h"
#include "platform/io/FileWriteQueue.h"
#include "platform/sdk/AnalyticsSink.h"
#include "platform/sdk/Toast.h"
#include "shell/MyLang.h"
#include "services/Analytics.h"
#include "platform/input/SdlInputSource.h"
#include "shell/AdNotifications.h"
#include "shell/SceneLoader.h"
#include "support/SoundJournal.h"

namespace boardtest {
namespace {

using testsupport::SoundCount;

class BoardFlowTest : public BoardTest {
protected:
    // Runs frames until the drop-down has finished (at most `limit` seconds).
    void RunUntilLoaded(double limit = 8.0) {
        for (int i = 0; i < static_cast<int>(limit * 60) && !(loaded_ > 0); ++i) world.RunFrames(1);
        ASSERT_GT(loaded_, 0) << "the drop-down did not finish";
    }
    BoardScene& BuildAndWatch(int side) {
        BoardScene& s = Build(true, side);
        loadedSub_ = board().onPuzzleLoaded.Subscribe([this] { ++loaded_; });
        changedSub_ = board().onPuzzleChanged.Subscribe([this] { ++changed_; });
        return s;
    }
    int CountState(State s) {
        const auto parts = Parts();
        return static_cast<int>(std::count_if(parts.begin(), parts.end(), [s](auto* p) { return p->state() == s; }));
    }
    int Saves() { return world.LogCount("PuzzleControl.SavePuzzle: progress"); }

    // d = 0.08 − 0.001875 × (clamp(m, 9, 25) − 9) between flights, measured in game time.
    void ExpectFlightSpacing(int side, double delay) {
        const std::vector<double> times = FlightTimes(side);
        ASSERT_GE(times.size(), 2u);
        for (std::size_t i = 1; i < times.size(); ++i) {
            EXPECT_GE(times[i] - times[i - 1], delay - 1e-6) << "flight " << i;
            EXPECT_LE(times[i] - times[i - 1], delay + TestWorld::kFrameStep + 1e-6) << "flight " << i;
        }
    }
    // Game times at which the drop-down's dock flights start, until the drop-down ends.
    std::vector<double> FlightTimes(int side) {
        BuildAndWatch(side);
        std::vector<double> times;
        int flights = 0;
        for (int i = 0; i < 900 && loaded_ == 0; ++i) {
            world.RunFrames(1);
            const int now = SoundCount("GoToDockSound");
            if (now > flights) times.push_back(platform::Time::time());
            flights = now;
        }
        return times;
    }

    int loaded_ = 0;
    int changed_ = 0;
    platform::Subscription loadedSub_, changedSub_;
};

TEST_F(BoardFlowTest, DropDownFallsThenFliesEveryPieceIntoADock) {
    BuildAndWatch(6);
    world.RunFrames(3); // first frame, the generate sequence's frame, the drop-down's first frame
    ASSERT_EQ(board().PuzzlePartCount(), 36);
    EXPECT_EQ(CountState(State::Home), 36);
    EXPECT_FALSE(board().IsDropDownCompleted());
    EXPECT_FALSE(board().IsPuzzleEnabled());

    world.RunFor(0.75); // 0.3 s + 0.5 s of waits before the sound
    EXPECT_EQ(SoundCount("DiassembleSound"), 0);
    EXPECT_EQ(CountState(State::Home), 36);
    world.RunFor(0.1);
    EXPECT_EQ(SoundCount("DiassembleSound"), 1);
    EXPECT_EQ(CountState(State::Home), 36); // 0.2 s after the sound the pieces fall

    world.RunFor(0.2);
    EXPECT_EQ(CountState(State::Home), 0);
    world.RunFor(0.5); // the longest fall is 0.5 s
    EXPECT_EQ(CountState(State::AtTargetPoint), 36);
    for (JigsawPuzzlePart* p : Parts()) {
        // Straight down out of its own column, below the surface.
        EXPECT_NEAR(p->GetSurfacePos().x, p->GetPuzzlePartHomePosAtSurface().x, 0.01f);
        EXPECT_LT(p->GetSurfacePos().y, -960.0f);
    }

    // The fly-ins: one every d = 0.05 s for 36 pieces, each flight 0.2 s, with the dock sound.
    std::vector<uint64_t> flightFrames;
    int flights = 0;
    for (int i = 0; i < 600 && loaded_ == 0; ++i) {
        world.RunFrames(1);
        const int now = SoundCount("GoToDockSound");
        if (now > flights) flightFrames.push_back(platform::Time::frameCount());
        flights = now;
    }
    ASSERT_EQ(loaded_, 1);
    // Only pieces whose dock lies on screen fly (and wait their turn); the rest appear in their
    // docks at once, silently.
    int onScreen = 0;
    for (JigsawPuzzlePart* p : Parts())
        onScreen += p->dock && p->dock->node().anchoredPosition().x < scene_.docks->node().rect().width;
    EXPECT_GT(onScreen, 0);
    EXPECT_LT(onScreen, 36);
    EXPECT_EQ(flights, onScreen);
    ASSERT_EQ(flightFrames.size(), static_cast<std::size_t>(onScreen));
    for (std::size_t i = 1; i < flightFrames.size(); ++i) {
        const uint64_t gap = flightFrames[i] - flightFrames[i - 1];
        EXPECT_TRUE(gap == 3 || gap == 4) << "gap " << gap << " frames after flight " << i;
    }
    EXPECT_TRUE(board().IsDropDownCompleted());
    EXPECT_TRUE(board().IsPuzzleEnabled());
    EXPECT_EQ(world.LogCount("* onPuzzleLoaded.Invoke();"), 1);
    world.RunFor(0.3); // the last flight lands
    EXPECT_EQ(CountState(State::Docked), 36);
    for (JigsawPuzzlePart* p : Parts()) EXPECT_TRUE(p->dock);
}

// d = 0.08 − 0.001875 × (clamp(m, 9, 25) − 9) between flights, measured in game time.
// The smallest board offered has 16 pieces, so the spacing's upper end (nine pieces or fewer)
// is never played; its lower end is.
TEST_F(BoardFlowTest, TwentyFivePiecesFlyFiftyMillisecondsApart) {
    ExpectFlightSpacing(5, 0.05);
}

TEST_F(BoardFlowTest, SixteenPiecesFlyInAboutSixtySevenMillisecondsApart) {
    ExpectFlightSpacing(4, 0.066875);
}

TEST_F(BoardFlowTest, ClearingSendsLoosePiecesBackSilently) {
    BuildAndWatch(4);
    RunUntilLoaded();
    world.RunFor(0.3);
    JigsawPuzzlePart& withDock = *board().puzzleParts(1, 1);
    JigsawPuzzlePart& noDock = *board().puzzleParts(2, 2);
    for (JigsawPuzzlePart* p : {&withDock, &noDock}) {
        p->node().SetParent(board().puzzleRootObj.Get(), true);
        p->node().SetAnchoredPosition({10.0f, 10.0f});
        p->SetState(State::Dragging);
    }
    noDock.dock->RemoveDock();
    ASSERT_FALSE(noDock.dock);
    ASSERT_TRUE(board().HasUnplacedPuzzlePartsOnMovingRoot());
    const int sounds = SoundCount("GoToDockSound");

    board().ClearUnplacedPuzzlePartsAnimated();
    EXPECT_FALSE(board().IsDropDownCompleted());
    world.RunFor(0.25);
    EXPECT_TRUE(board().IsDropDownCompleted());
    for (JigsawPuzzlePart* p : {&withDock, &noDock}) {
        EXPECT_EQ(p->state(), State::Docked);
        ASSERT_TRUE(p->dock);
        EXPECT_EQ(p->node().parent(), &p->dock->node());
    }
    EXPECT_EQ(SoundCount("GoToDockSound"), sounds);
    EXPECT_FALSE(board().HasUnplacedPuzzlePartsOnMovingRoot());
}

// The board's answers about its pieces (any loose, any border piece not home, any hidden) are
// counted once and kept; each state change of a single piece must show in the next answer, with
// no frame run between, exactly as a walk over the pieces would give it.
TEST_F(BoardFlowTest, PieceQueriesFollowEveryStateChange) {
    BuildAndWatch(4);
    RunUntilLoaded();
    world.RunFor(0.3);
    auto check = [&](const char* step) {
        const auto parts = Parts();
        auto any = [&](auto pred) { return std::any_of(parts.begin(), parts.end(), pred); };
        EXPECT_EQ(board().HasUnplacedPuzzlePartsOnMovingRoot(),
                  any([](JigsawPuzzlePart* p) { return p->state() == State::Dragging; }))
            << step;
        EXPECT_EQ(board().HasUnplacedBorderPuzzleParts(),
                  any([](JigsawPuzzlePart* p) { return !p->IsInnerPuzzlePart() && p->state() != State::Home; }))
            << step;
        EXPECT_EQ(board().HasHiddenInnerPuzzleParts(),
                  any([](JigsawPuzzlePart* p) { return p->state() == State::Hidden; }))
            << step;
    };
    check("docked");
    JigsawPuzzlePart& inner = *board().puzzleParts(1, 1);
    inner.SetState(State::Dragging);
    check("one loose");
    inner.SetState(State::Hidden);
    check("one hidden");
    inner.SetState(State::Docked);
    check("back in its dock");
    for (JigsawPuzzlePart* p : Parts())
        if (!p->IsInnerPuzzlePart()) p->SetState(State::Home);
    check("border home");
    board().puzzleParts(0, 0)->SetState(State::Dragging);
    check("a border piece lifted again");
}

TEST_F(BoardFlowTest, HidingParksInnerPiecesAndUnhidingDocksThemAgain) {
    BuildAndWatch(4);
    RunUntilLoaded();
    world.RunFor(0.3);
    board().ShowHideInnerPuzzleParts();
    ASSERT_EQ(CountState(State::Hidden), 4);
    float expectedY = 0.0f;
    for (JigsawPuzzlePart* p : Parts()) {
        if (!p->IsInnerPuzzlePart()) {
            EXPECT_EQ(p->state(), State::Docked);
            continue;
        }
        EXPECT_EQ(p->node().parent(), board().hiddenPanel.Get());
        EXPECT_FALSE(p->dock);
        EXPECT_FLOAT_EQ(p->node().anchoredPosition().y, expectedY);
        expectedY -= 1.25f * 225.0f;
    }
    EXPECT_TRUE(board().HasHiddenInnerPuzzleParts());

    board().ShowHideInnerPuzzleParts(); // the same button brings them back
    world.RunFor(0.2);
    EXPECT_EQ(CountState(State::Hidden), 0);
    EXPECT_EQ(CountState(State::Docked), 16);
    for (JigsawPuzzlePart* p : Parts()) EXPECT_TRUE(p->dock);
}

TEST_F(BoardFlowTest, PlacingTheLastBorderPieceUnhidesWithinAFifthOfASecond) {
    BuildAndWatch(4);
    RunUntilLoaded();
    world.RunFor(0.3);
    board().ShowHideInnerPuzzleParts();
    ASSERT_EQ(CountState(State::Hidden), 4);
    for (JigsawPuzzlePart* p : Parts())
        if (!p->IsInnerPuzzlePart()) p->SetState(State::Home);
    // Hiding again with every border piece home does nothing (the button only unhides now).
    world.RunFor(0.25);
    EXPECT_EQ(CountState(State::Hidden), 0);
    EXPECT_EQ(CountState(State::Docked), 4);
    board().ShowHideInnerPuzzleParts();
    board().ShowHideInnerPuzzleParts();
    EXPECT_EQ(CountState(State::Hidden), 0);
}

TEST_F(BoardFlowTest, CompletionSavesNotifiesAndSwitchesScene) {
    world.scenes().Register("Main Menu", [](platform::Scene& s) { s.CreateRoot("Menu"); });
    pellamo::Analytics::InitializeAnalytics();
    BuildAndWatch(4);
    pellamo::SceneLoader& loader = scene_.boardNode->AddComponent<pellamo::SceneLoader>();
    loader.scene = pellamo::Scenes::MainMenu;
    RunUntilLoaded();
    world.RunFor(0.3);
    for (JigsawPuzzlePart* p : Parts()) p->SetState(State::Home);
    board().OnPuzzlePartHome(*board().puzzleParts(3, 3));

    EXPECT_TRUE(world.LogContains("PuzzleControl.SavePuzzle: progress"));
    EXPECT_TRUE(world.LogContains(" 100% "));
    const auto& posted = pellamo::AdNotifications::Posted();
    EXPECT_NE(std::find(posted.begin(), posted.end(), 3), posted.end()); // PuzzlePartHome
    EXPECT_NE(std::find(posted.begin(), posted.end(), 4), posted.end()); // PuzzleCompleted
    EXPECT_EQ(SoundCount("CompleteSound"), 1);
    EXPECT_TRUE(world.LogContains("Analytics.LogEvent: Puzzle_Complete("));
    const auto events = platform::AnalyticsSink::TakeRecent();
    const auto complete =
        std::find_if(events.begin(), events.end(), [](const auto& e) { return e.name == "Puzzle_Complete"; });
    ASSERT_NE(complete, events.end());
    ASSERT_EQ(complete->params.size(), 5u);
    EXPECT_EQ(complete->params[0].first, "CategoryName");
    EXPECT_EQ(complete->params[1].first, "PuzzleName");
    EXPECT_EQ(complete->params[3], (std::pair<std::string, platform::AnalyticsValue>{"Size", std::string("4x4")}));
    EXPECT_EQ(complete->params[4].first, "PlayTime_s");
    EXPECT_TRUE(std::holds_alternative<int64_t>(complete->params[4].second));
    EXPECT_FALSE(board().IsPuzzleEnabled());

    // A second report (another piece settling) does not start a second sequence.
    board().OnPuzzlePartHome(*board().puzzleParts(0, 0));
    EXPECT_EQ(SoundCount("CompleteSound"), 1);

    for (int i = 0; i < 300 && world.scenes().ActiveSceneName() != "Main Menu"; ++i) world.RunFrames(1);
    EXPECT_EQ(world.scenes().ActiveSceneName(), "Main Menu");
}

TEST_F(BoardFlowTest, FinishingThePuzzleOfTheDayOnItsDayExtendsTheStreak) {
    platform::WallClock::SetForTests({2026, 6, 2, 20, 0, 0});
    platform::Prefs::SetInt(pellamo::PuzzleOfTheDay::kStreakKey, 4);
    platform::Prefs::SetInt(pellamo::PuzzleOfTheDay::kLastDayKey, pellamo::PuzzleOfTheDay::Today() - 1);
    pellamo::PuzzleLevels::SetCurrentPuzzleInfo(pellamo::PuzzleOfTheDay::GetTodayPuzzleInfo());
    BuildAndWatch(4);
    RunUntilLoaded();
    EXPECT_EQ(pellamo::PuzzleOfTheDay::GetStreak(), 4) << "starting it counts nothing";
    for (JigsawPuzzlePart* p : Parts()) p->SetState(State::Home);
    board().OnPuzzlePartHome(*board().puzzleParts(3, 3));
    EXPECT_EQ(pellamo::PuzzleOfTheDay::GetStreak(), 5);
    EXPECT_TRUE(world.LogContains("PuzzleOfTheDay: " + pellamo::PuzzleOfTheDay::GetTodayPuzzleInfo()->id +
                                  " finished, streak 5"));
}

TEST_F(BoardFlowTest, ChangesFireAboutFiveTimesASecondAndSaveEveryTenSeconds) {
    BuildAndWatch(4);
    // Changes during the drop-down are never saved.
    for (int i = 0; i < 60 && loaded_ == 0; ++i) {
        board().MarkPuzzleChanged();
        world.RunFrames(1);
    }
    RunUntilLoaded();
    EXPECT_EQ(Saves(), 0);
    // Keep changing for 21 s of real time after the last save check restarted.
    world.RunFrames(1);
    changed_ = 0;
    const int savesBefore = Saves();
    for (int i = 0; i < 21 * 60; ++i) {
        board().MarkPuzzleChanged();
        world.RunFrames(1);
    }
    // Strictly more than 0.2 s apart: every 13th frame at 60 fps.
    EXPECT_GE(changed_, 21 * 4);
    EXPECT_LE(changed_, 21 * 5);
    EXPECT_EQ(Saves() - savesBefore, 2);
    // The changes after the last save are saved once more when the 10 s pass, then nothing.
    world.RunFor(12.0);
    EXPECT_EQ(Saves() - savesBefore, 3);
    world.RunFor(12.0);
    EXPECT_EQ(Saves() - savesBefore, 3);
}

TEST_F(BoardFlowTest, PausingSavesAChangedPuzzleResumingDoesNot) {
    BuildAndWatch(4);
    RunUntilLoaded();
    board().MarkPuzzleChanged();
    const int before = Saves();
    world.engine().SendApplicationPause(true);
    EXPECT_EQ(Saves(), before + 1);
    board().MarkPuzzleChanged();
    world.engine().SendApplicationPause(false);
    EXPECT_EQ(Saves(), before + 1);
    world.engine().SendApplicationQuit();
    EXPECT_EQ(Saves(), before + 2);
}

// The phone's lifetime events arrive through SDL's queue; each one that can precede a kill saves.
TEST_F(BoardFlowTest, PhoneLifetimeEventsSaveAChangedPuzzle) {
    BuildAndWatch(4);
    RunUntilLoaded();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    const struct {
        SDL_EventType type;
        const char* name;
    } cases[] = {{SDL_APP_WILLENTERBACKGROUND, "will enter background"},
                 {SDL_APP_DIDENTERBACKGROUND, "did enter background"},
                 {SDL_APP_LOWMEMORY, "low memory"},
                 {SDL_APP_TERMINATING, "terminating"}};
    for (const auto& c : cases) {
        board().MarkPuzzleChanged();
        const int before = Saves();
        SDL_Event event{};
        event.type = c.type;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        platform::SdlInputSource::PollEvents();
        EXPECT_EQ(Saves(), before + 1) << c.name;
    }
    EXPECT_TRUE(world.engine().quitRequested()) << "terminating ends the app";
    // Coming back saves nothing, and an unchanged puzzle is not written again.
    const int before = Saves();
    SDL_Event event{};
    event.type = SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&event);
    event.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&event);
    platform::SdlInputSource::PollEvents();
    EXPECT_EQ(Saves(), before);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(BoardFlowTest, PlayTimeSkipsLongPausesAndCountsOrdinaryFrames) {
    BuildAndWatch(4);
    RunUntilLoaded();
    const double before = board().PuzzlePlayTimeSecsNew;
    world.engine().RunFrame(30.0); // half a minute in the background, the idle minute not yet out
    EXPECT_DOUBLE_EQ(board().PuzzlePlayTimeSecsNew, before);
    world.engine().RunFrame(0.9);
    EXPECT_NEAR(board().PuzzlePlayTimeSecsNew, before + 0.9, 1e-9);
}

TEST_F(BoardFlowTest, SavedProgressFollowsThePieces) {
    BuildAndWatch(6);
    RunUntilLoaded();
    world.RunFor(0.3);
    JigsawPuzzlePart& p = *board().puzzleParts(2, 2);
    p.node().SetParent(board().puzzleRootObj.Get(), true);
    p.SetState(State::Dragging);
    board().SavePuzzle("");
    EXPECT_TRUE(world.LogContains(" 1% "));
    EXPECT_TRUE(std::filesystem::exists(board().GetCurrentPuzzleNamePath("")));
    board().SavePuzzle("");
    EXPECT_TRUE(world.LogContains("PuzzleControl.SavePuzzle: Puzzle not changed, ignore saving."));
}

// The autosave hands its bytes to the background writer: frames go on while the disk is held
// up, and pausing waits until the queued save is on disk before the app may be stopped.
TEST_F(BoardFlowTest, AutosaveIsQueuedFramesDoNotWaitAndPausingPutsItOnDisk) {
    BuildAndWatch(6);
    RunUntilLoaded();
    world.RunFor(0.3);
    const std::string path = board().GetCurrentPuzzleNamePath("");
    ASSERT_FALSE(std::filesystem::exists(path));
    platform::FileWriteQueue::HoldForTests(true);
    JigsawPuzzlePart& p = *board().puzzleParts(2, 2);
    p.node().SetParent(board().puzzleRootObj.Get(), true);
    p.SetState(State::Dragging);
    const int savesBefore = Saves();
    world.RunFor(11.0);
    ASSERT_EQ(Saves(), savesBefore + 1) << "the autosave did not run";
    EXPECT_GE(platform::FileWriteQueue::PendingCount(), 1);
    EXPECT_FALSE(std::filesystem::exists(path)) << "the frame wrote the file itself";
    world.RunFrames(30); // frames keep running while the writer is held
    EXPECT_FALSE(std::filesystem::exists(path));
    platform::FileWriteQueue::HoldForTests(false);
    world.engine().SendApplicationPause(true);
    EXPECT_EQ(platform::FileWriteQueue::PendingCount(), 0);
    ASSERT_TRUE(std::filesystem::exists(path));
    const auto saver = pellamo::PuzzleSaver::LoadFromJsonFile(path);
    ASSERT_TRUE(saver);
    EXPECT_TRUE(saver->PlacesAnyPiece(6));
    EXPECT_EQ(pellamo::PuzzleProgressSaver::GetPuzzleProgress(), 1);
}

// A save that cannot reach the disk (here a folder stands where the save file goes, so the
// real atomic write fails) leaves the board changed: every autosave tick tries again, the
// player is told once that the game cannot save and once that it can again, and quitting after
// the way is clear writes what the failed autosave could not.
TEST_F(BoardFlowTest, AFailedAutosaveKeepsTheBoardChangedRetriesAndTellsThePlayerOnce) {
    BuildAndWatch(6);
    RunUntilLoaded();
    world.RunFor(0.3);
    const std::string path = board().GetCurrentPuzzleNamePath("");
    const auto loose = [&](int x, int y) {
        JigsawPuzzlePart& p = *board().puzzleParts(x, y);
        p.node().SetParent(board().puzzleRootObj.Get(), true);
        p.SetState(State::Dragging);
    };
    const auto looseOnDisk = [&] {
        const auto saver = pellamo::PuzzleSaver::LoadFromJsonFile(path);
        return saver ? static_cast<int>(saver->puzzlePartsMoving.size()) : -1;
    };
    // Plays until the next autosave, then lets its outcome come back to the main thread.
    const auto nextAutosave = [&] {
        const int before = Saves();
        for (int i = 0; i < 11 * 60 && Saves() == before; ++i) world.RunFrames(1);
        ASSERT_EQ(Saves(), before + 1) << "no autosave within 11 s";
        platform::FileWriteQueue::Flush();
        world.RunFrames(1);
    };
    const int toastsBefore = platform::Toast::ShownCount();
    ASSERT_TRUE(std::filesystem::create_directory(path));
    loose(2, 2);
    nextAutosave();
    EXPECT_TRUE(board().isPuzzleChangedNeedToSave()) << "a failed save counted as saved";
    EXPECT_EQ(platform::Toast::CurrentText(), pellamo::MyLang::Get("Save_Failed"));
    nextAutosave(); // tried again at the next tick, and not told again
    EXPECT_TRUE(board().isPuzzleChangedNeedToSave());
    EXPECT_EQ(platform::Toast::ShownCount(), toastsBefore + 1) << "told more than once";

    std::filesystem::remove(path);
    nextAutosave();
    EXPECT_FALSE(board().isPuzzleChangedNeedToSave());
    EXPECT_EQ(platform::Toast::CurrentText(), pellamo::MyLang::Get("Save_Works_Again"));
    EXPECT_EQ(looseOnDisk(), 1);

    // Blocked again: the autosave fails, the way clears, and quitting writes the board.
    std::filesystem::remove(path);
    ASSERT_TRUE(std::filesystem::create_directory(path));
    loose(3, 3);
    nextAutosave();
    std::filesystem::remove(path);
    world.engine().SendApplicationQuit();
    EXPECT_EQ(looseOnDisk(), 2) << "quitting dropped what the failed autosave could not write";
    EXPECT_EQ(platform::Toast::ShownCount(), toastsBefore + 4);
}

// Pausing before a queued autosave's outcome is back (it failed, then the way cleared) writes
// the board again at once; the late outcome of the older save then changes nothing.
TEST_F(BoardFlowTest, PausingBeforeAFailedAutosaveAnswersWritesTheBoardAgain) {
    BuildAndWatch(6);
    RunUntilLoaded();
    world.RunFor(0.3);
    const std::string path = board().GetCurrentPuzzleNamePath("");
    ASSERT_TRUE(std::filesystem::create_directory(path));
    const int toastsBefore = platform::Toast::ShownCount();
    platform::FileWriteQueue::HoldForTests(true);
    JigsawPuzzlePart& p = *board().puzzleParts(2, 2);
    p.node().SetParent(board().puzzleRootObj.Get(), true);
    p.SetState(State::Dragging);
    const int before = Saves();
    for (int i = 0; i < 11 * 60 && Saves() == before; ++i) world.RunFrames(1);
    ASSERT_EQ(Saves(), before + 1) << "no autosave";
    platform::FileWriteQueue::HoldForTests(false);
    platform::FileWriteQueue::Flush(); // the write failed; its answer waits for the next frame
    std::filesystem::remove(path);
    world.engine().SendApplicationPause(true);
    const auto saver = pellamo::PuzzleSaver::LoadFromJsonFile(path);
    ASSERT_TRUE(saver) << "pausing trusted a save whose outcome was not back";
    EXPECT_EQ(saver->puzzlePartsMoving.size(), 1u);
    world.RunFrames(2);
    EXPECT_FALSE(board().isPuzzleChangedNeedToSave());
    EXPECT_EQ(platform::Toast::ShownCount(), toastsBefore)
        << "the older save's failure was shown after a newer success";
}

TEST_F(BoardFlowTest, MissingPictureStillGeneratesOnABlankSheet) {
    pellamo::PuzzleInfo info;
    info.categoryName = "Sea";
    info.id = "no-such-picture";
    pellamo::PuzzleLevels::SetCurrentPuzzleInfo(info);
    BuildAndWatch(4);
    world.RunFrames(3);
    EXPECT_TRUE(world.LogContains("LoadTextureFromRes() == null, Images/Sea/no-such-picture"));
    EXPECT_EQ(board().PuzzlePartCount(), 16);
    ASSERT_TRUE(board().puzzleHintTexture());
    EXPECT_FALSE(board().puzzleHintTexture()->Empty());
    RunUntilLoaded();
}

// Above 15 a side a board cuts the large master where the picture has one (the swan's source is
// 1944 px), so a piece at 30 a side holds 64 source pixels; smaller boards, and pictures without
// a master, keep the 1024 copy. A board restored at 30 a side cuts the master even when the size
// chosen last was a small one.
TEST_F(BoardFlowTest, BoardsAbove15ASideCutTheLargeMasterAndSmallerOnesThe1024Copy) {
    const std::string swan = "82f2fbe5-f226-4ea6-85f9-2ffe70fec698";
    const struct {
        std::string id;
        int side, width;
    } cases[] = {
        {swan, 15, 1024}, {swan, 20, 1944}, {pellamo::PuzzleLevels::kDefaultPuzzleId, 30, 1024}, {swan, 30, 1944}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.side) + " " + c.id);
        pellamo::PuzzleLevels::SetCurrentPuzzleInfo(pellamo::PuzzleLevels::FindPuzzleInfo(c.id));
        loaded_ = 0;
        BuildAndWatch(c.side);
        world.RunFrames(3);
        ASSERT_TRUE(board().puzzleHintTexture());
        EXPECT_EQ(board().puzzleHintTexture()->Width(), c.width);
    }
    RunUntilLoaded(30);
    JigsawPuzzlePart& corner = *board().puzzleParts(0, 0); // one piece home: a board worth saving
    corner.SetState(State::Home);
    board().OnPuzzlePartHome(corner);
    board().SavePuzzle("");
    platform::FileWriteQueue::Flush();
    world.RunFrames(2);
    world.BuildScene([](platform::Scene& scene) { scene.CreateRoot("Menu"); }); // the player leaves the board
    world.RunFrames(2);
    Build(true, 6);
    world.RunFrames(10);
    EXPECT_EQ(board().columnCount(), 30) << "the saved board came back";
    EXPECT_EQ(board().puzzleHintTexture()->Width(), 1944);
}

TEST_F(BoardFlowTest, NextPuzzleWaitsForTheDropDownThenMovesOn) {
    BuildAndWatch(4);
    world.RunFrames(3);
    const std::string first = pellamo::PuzzleLevels::currentPuzzleInfo()->id;
    board().PlayNextPuzzle(true);
    EXPECT_TRUE(world.LogContains("**** IsDropDownCompleted = False"));
    EXPECT_EQ(pellamo::PuzzleLevels::currentPuzzleInfo()->id, first);
    RunUntilLoaded();
    pellamo::PuzzleLevels::SetCurrentCategory(pellamo::PuzzleLevels::kDefaultCategoryName);
    pellamo::PuzzleLevels::SetCurrentPuzzleInfo(pellamo::PuzzleLevels::FindPuzzleInfo(first));
    board().PlayNextPuzzle(true);
    EXPECT_NE(pellamo::PuzzleLevels::currentPuzzleInfo()->id, first);
    EXPECT_FALSE(board().IsDropDownCompleted());
    loaded_ = 0;
    RunUntilLoaded();
    world.RunFor(0.3);
    EXPECT_EQ(CountState(State::Docked), 16);
}

} // namespace
} // namespace boardtest
