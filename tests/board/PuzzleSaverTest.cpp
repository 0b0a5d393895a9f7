// The in-progress save file: what it holds, how a fresh board comes back from it, and how a
// damaged file or a failed write is survived without losing or doubling a piece.

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "board/BoardFixture.h"
#include "board/PuzzleSaver.h"
#include "board/SavedDockOrder.h"
#include "catalogue/PuzzleLevels.h"
#include "catalogue/PuzzleProgressSaver.h"
#include "handling/JigsawPuzzleGroup.h"
#include "handling/PuzzlePartDock.h"
#include "platform/io/FileWriteQueue.h"

namespace boardtest {
namespace {

using pellamo::JigsawPuzzleGroup;
using pellamo::PuzzleProgressSaver;
using pellamo::PuzzleSaver;
using platform::Vector2;

// Reads a whole file byte for byte. A file that can't be opened gives an empty string, so tests
// that need content check for it.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed at the end of
// the statement and the next line can read the file.
void Spit(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// What a player sees of one piece: where it is, in which state and group, and its shape.
struct PieceView {
    State state = State::none;
    std::string group;
    bool docked = false;
    // The world position, not the one relative to the parent, so a piece can be compared even if
    // it hangs under another node after the restore.
    platform::Vector3 world;
    pellamo::PieceLocks locks;
};

// Plays the life of a save on real files. Start brings up a board and waits until it is loaded,
// the Put helpers place pieces as a player would leave them, Save writes, and Leave or Restart
// tears the scene down. Views taken before and after are then compared cell by cell, because a
// restart makes new piece objects.
class PuzzleSaverTest : public BoardTest {
protected:
    static constexpr int kSide = 5;

    void Start(int side = kSide) {
        Build(true, side);
        // The subscription is made before any frame runs, so the load event can't be missed.
        // Assigning it again on a later start replaces the one to the old board.
        loadedSub_ = board().onPuzzleLoaded.Subscribe([this] { ++loaded_; });
        RunUntilLoaded();
        world.RunFor(0.3); // the last fly-ins land
    }
    // Leaves for a scene without a board (the board saves as it goes).
    void Leave() {
        world.BuildScene([](platform::Scene& scene) { scene.CreateRoot("Elsewhere"); }, "Other");
    }
    // A new scene with a new board, which restores from the files (read again from disk).
    void Restart(int side = kSide) {
        // RunUntilLoaded returns at once while the count is above zero, so the count is cleared
        // before the new board starts.
        loaded_ = 0;
        ASSERT_TRUE(PuzzleProgressSaver::Load());
        Start(side);
    }
    void RunUntilLoaded() {
        // The drop-down of a 30 × 30 board takes about 40 s of game time.
        for (int i = 0; i < 60 * 60 && loaded_ == 0; ++i) world.RunFrames(1);
        // The loop gives up after 3600 frames, a minute of game time. An ASSERT in a helper ends
        // only that helper, so the calling test still goes on after the failure.
        ASSERT_GT(loaded_, 0) << "the board did not finish loading";
    }
    // The path is asked of the live board, so tests that need it later take it before they leave
    // the scene.
    std::string SavePath() { return board().GetCurrentPuzzleNamePath(""); }
    std::string Id() { return pellamo::PuzzleLevels::currentPuzzleInfo()->id; }

    JigsawPuzzlePart& Part(int x, int y) { return *board().puzzleParts(x, y); }
    void TakeFromDock(JigsawPuzzlePart& p) {
        // Pieces of a new board lie in docks. The dock has to let go before the piece gets another
        // parent and state, or the piece would count as docked and placed at once.
        if (p.dock) p.dock->RemoveDock();
    }
    void PutHome(int x, int y) {
        JigsawPuzzlePart& p = Part(x, y);
        TakeFromDock(p);
        p.node().SetParent(board().puzzleRootObj.Get(), false);
        // The parent is set first because an anchored position counts from the parent. The state
        // comes last, once the piece is where that state says it is.
        p.node().SetAnchoredPosition(board().GetPuzzlePartAnchoredHomePos(p));
        p.SetState(State::Home);
    }
    void PutLoose(int x, int y, Vector2 pos, platform::Node* parent = nullptr) {
        JigsawPuzzlePart& p = Part(x, y);
        TakeFromDock(p);
        p.node().SetParent(parent ? parent : board().puzzleRootObj.Get(), false);
        p.node().SetAnchoredPosition(pos);
        // A piece lying loose on the board carries the state Dragging, also when nobody holds it,
        // and it comes back from a save in that state.
        p.SetState(State::Dragging);
    }
    // Builds a group from a list of cells, which must not be empty. The first cell names the group
    // and becomes its main piece.
    JigsawPuzzleGroup& PutGroup(std::vector<std::pair<int, int>> cells, Vector2 pos) {
        JigsawPuzzleGroup& g = JigsawPuzzleGroup::CreatePuzzleGroup(
            "Group-" + Part(cells[0].first, cells[0].second).PuzzlePartName(), board(), *board().puzzleRootObj, pos);
        for (auto [x, y] : cells) {
            JigsawPuzzlePart& p = Part(x, y);
            TakeFromDock(p);
            p.node().SetParent(&g.node(), true);
            p.SetState(State::Grouped);
            // AddPuzzlePartToGroup returns the piece's place inside the group. The piece must
            // already be a child of the group by then, or that place would count from the wrong
            // parent.
            p.node().SetAnchoredPosition(g.AddPuzzlePartToGroup(p));
            g.CreateShadow(p);
        }
        return g;
    }
    void Save() {
        // Marking the board as changed first means the save has something to do even if an earlier
        // save or frame has cleared the flag.
        board().MarkPuzzleChanged();
        board().SavePuzzle("");
    }
    // Copies what matters of each piece into plain values keyed by cell. Names and numbers outlive
    // the scene, where pointers to pieces and groups would not.
    std::map<std::pair<int, int>, PieceView> Views() {
        std::map<std::pair<int, int>, PieceView> views;
        for (JigsawPuzzlePart* p : Parts()) {
            PieceView& v = views[{p->posX, p->posY}];
            v.state = p->state();
            v.group = p->puzzleGroup ? p->puzzleGroup->node().name() : "";
            v.docked = static_cast<bool>(p->dock);
            v.world = p->node().position();
            v.locks = p->puzzlePartLocks;
        }
        return views;
    }
    // Every cell has exactly one piece, each piece is in one place, none is lost.
    void ExpectEveryPieceOnce(int side) {
        ASSERT_EQ(board().PuzzlePartCount(), side * side);
        // The set holds addresses, so a piece object standing in two cells is found even though
        // the total count is right.
        std::set<const JigsawPuzzlePart*> seen;
        int grouped = 0;
        for (JigsawPuzzlePart* p : Parts()) {
            EXPECT_TRUE(seen.insert(p).second);
            const State s = p->state();
            // Only the four states a piece can rest in are accepted. One still flying or hidden
            // after loading fails here.
            EXPECT_TRUE(s == State::Home || s == State::Dragging || s == State::Grouped || s == State::Docked)
                << p->PuzzlePartName() << " is " << JigsawPuzzlePart::StateName(s);
            // State and link must agree both ways: a docked piece has a dock, and a piece with a
            // dock is docked. The next line asks the same for groups.
            EXPECT_EQ(s == State::Docked, static_cast<bool>(p->dock)) << p->PuzzlePartName();
            EXPECT_EQ(s == State::Grouped, static_cast<bool>(p->puzzleGroup)) << p->PuzzlePartName();
            if (s == State::Grouped) ++grouped;
        }
        int listed = 0;
        for (JigsawPuzzleGroup* g : scene_.surface->GetComponentsInChildren<JigsawPuzzleGroup>()) {
            EXPECT_GT(g->PuzzlePartCount(), 0);
            listed += g->PuzzlePartCount();
        }
        // The groups' own lists are added up and compared with the pieces that say they are
        // grouped. A piece listed in two groups, or one listed but not grouped, makes the sums
        // differ.
        EXPECT_EQ(listed, grouped);
        // Counts the pieces in the node tree as well, which finds an extra one that no grid cell
        // points to.
        EXPECT_EQ(static_cast<int>(scene_.surface->GetComponentsInChildren<JigsawPuzzlePart>().size()), side * side);
    }

    int loaded_ = 0;
    platform::Subscription loadedSub_;
};

TEST_F(PuzzleSaverTest, HomeLooseGroupedAndDockedPiecesComeBackOnAFreshBoard) {
    Start();
    PutHome(0, 0);
    PutHome(1, 0);
    // Values such as 101.37 have no exact binary form, so they come back equal only if the file
    // keeps enough digits.
    PutLoose(3, 3, {101.37f, -57.125f});
    // This loose piece hangs under the moving root instead of the puzzle root, so both parents are
    // covered.
    PutLoose(4, 4, {-212.6f, 33.3f}, board().movingRoot.Get());
    JigsawPuzzleGroup& g = PutGroup({{1, 2}, {2, 2}, {2, 3}}, {-93.71f, 44.01f});
    const std::string groupName = g.node().name();
    world.RunFrames(2);
    Save();
    const auto before = Views();
    ASSERT_TRUE(std::filesystem::exists(SavePath()));
    EXPECT_EQ(PuzzleProgressSaver::GetPuzzleProgress(Id()), 8); // 2 of 25 home

    Restart();
    const auto after = Views();
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [cell, was] : before) {
        const PieceView& now = after.at(cell);
        SCOPED_TRACE(std::to_string(cell.first) + ":" + std::to_string(cell.second));
        EXPECT_EQ(now.state, was.state);
        EXPECT_EQ(now.group, was.group);
        EXPECT_EQ(now.docked, was.docked);
        EXPECT_EQ(now.locks, was.locks);
        // Which dock a piece returns to, and where in it, is not compared. Only placed pieces have
        // a position to keep.
        if (!was.docked) {
            EXPECT_NEAR(now.world.x, was.world.x, 1e-3f);
            EXPECT_NEAR(now.world.y, was.world.y, 1e-3f);
        }
    }
    // Stored numbers come back bit for bit.
    EXPECT_EQ(Part(3, 3).node().anchoredPosition().x, 101.37f);
    EXPECT_EQ(Part(3, 3).node().anchoredPosition().y, -57.125f);
    EXPECT_EQ(Part(4, 4).node().anchoredPosition().x, -212.6f);
    JigsawPuzzleGroup* restored = Part(2, 2).puzzleGroup.Get();
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->node().name(), groupName);
    EXPECT_EQ(restored->node().anchoredPosition().x, -93.71f);
    EXPECT_EQ(restored->node().anchoredPosition().y, 44.01f);
    ASSERT_EQ(restored->PuzzlePartCount(), 3);
    // The main piece is the first cell given to PutGroup, so the order of the children has to
    // survive the file too.
    EXPECT_EQ(restored->MainPuzzlePart(), &Part(1, 2));
    EXPECT_TRUE(board().IsPuzzleEnabled());
    EXPECT_TRUE(world.LogContains("PuzzleControl: Puzzle Loaded, time: "));
    ExpectEveryPieceOnce(kSide);
}

// Groups come back together after one frame, however many there are: a 30 x 30 board with a
// hundred groups no longer takes a hundred drawn frames to restore.
TEST_F(PuzzleSaverTest, ManyGroupsComeBackInTheFramesOfOne) {
    // Frames from a fresh board's start to its restore's end.
    const auto restoreFrames = [this] {
        Leave();
        EXPECT_TRUE(PuzzleProgressSaver::Load());
        loaded_ = 0;
        Build(true, kSide);
        loadedSub_ = board().onPuzzleLoaded.Subscribe([this] { ++loaded_; });
        int frames = 0;
        for (; frames < 600 && loaded_ == 0; ++frames) world.RunFrames(1);
        EXPECT_GT(loaded_, 0);
        world.RunFor(0.3); // the last fly-ins land
        return frames;
    };
    Start();
    PutGroup({{0, 0}, {1, 0}}, {-150.0f, 40.0f});
    PutLoose(3, 3, {101.37f, -57.125f});
    world.RunFrames(2);
    Save();
    const int oneGroup = restoreFrames();
    for (int g = 1; g < 5; ++g) PutGroup({{0, g}, {1, g}}, {-150.0f + 20.0f * g, 40.0f});
    world.RunFrames(2);
    Save();
    const int fiveGroups = restoreFrames();
    EXPECT_EQ(fiveGroups, oneGroup);
    for (int g = 0; g < 5; ++g) {
        EXPECT_EQ(Part(1, g).state(), State::Grouped) << g;
        EXPECT_EQ(Part(1, g).puzzleGroup.Get(), Part(0, g).puzzleGroup.Get()) << g;
    }
    EXPECT_EQ(Part(3, 3).state(), State::Dragging);
    ExpectEveryPieceOnce(kSide);
}

TEST_F(PuzzleSaverTest, DocumentKeepsTheFileLayout) {
    Start(4);
    PutHome(0, 0);
    PutLoose(2, 2, {10.5f, -20.25f});
    PutGroup({{1, 1}, {1, 2}, {2, 1}}, {0.0f, 0.0f});
    const auto doc = nlohmann::ordered_json::parse(PuzzleSaver::SaveToJsonString(board(), "x_4x4.json"));
    std::vector<std::string> keys;
    for (auto it = doc.begin(); it != doc.end(); ++it) keys.push_back(it.key());
    // The tray order comes last, and only while pieces wait in the trays.
    EXPECT_EQ(keys, (std::vector<std::string>{"Name", "dimention", "puzzlePartsAtHome", "puzzlePartsMoving",
                                              "puzzlePartLocksList", "dockOrder"}));
    EXPECT_EQ(doc["Name"], "x_4x4.json");
    EXPECT_EQ(doc["dimention"], nlohmann::ordered_json({{"x", 4}, {"y", 4}}));
    ASSERT_EQ(doc["puzzlePartsAtHome"].size(), 1u);
    const auto& home = doc["puzzlePartsAtHome"][0];
    std::vector<std::string> entryKeys;
    for (auto it = home.begin(); it != home.end(); ++it) entryKeys.push_back(it.key());
    EXPECT_EQ(entryKeys, (std::vector<std::string>{"name", "kind", "location", "position", "childPuzzleParts"}));
    EXPECT_EQ(home["name"], Part(0, 0).PuzzlePartName());
    EXPECT_EQ(home["childPuzzleParts"], nlohmann::ordered_json::array());
    const auto& moving = doc["puzzlePartsMoving"];
    ASSERT_EQ(moving.size(), 2u);
    EXPECT_EQ(moving[0]["kind"], 0);
    EXPECT_EQ(moving[0]["position"]["x"], 10.5);
    EXPECT_EQ(moving[1]["kind"], 1);
    EXPECT_EQ(moving[1]["location"], nlohmann::ordered_json({{"x", 0}, {"y", 0}}));
    ASSERT_EQ(moving[1]["childPuzzleParts"].size(), 3u);
    EXPECT_EQ(moving[1]["childPuzzleParts"][2]["location"], nlohmann::ordered_json({{"x", 2}, {"y", 1}}));
    ASSERT_EQ(doc["puzzlePartLocksList"].size(), 16u);
    EXPECT_EQ(doc["puzzlePartLocksList"][1]["x"], -Part(0, 0).puzzlePartLocks.z); // index y * 4 + x
    // Indented text.
    EXPECT_NE(PuzzleSaver::SaveToJsonString(board(), "x").find("\n  \"dimention\""), std::string::npos);
}

// An autosave's text is made on the writer thread from the record taken when it was queued: the
// file is byte for byte what the board was then, whatever moved before the writer got to it.
TEST_F(PuzzleSaverTest, QueuedSaveWritesTheBoardAsItWasWhenQueued) {
    Start(4);
    PutHome(0, 0);
    PutLoose(2, 2, {10.5f, -20.25f});
    const std::string path = SavePath();
    // The expected text is made before anything is queued. It gets only the file name, not the
    // whole path, because that is what the save puts under "Name".
    const std::string expected =
        PuzzleSaver::SaveToJsonString(board(), std::filesystem::path(path).filename().string());
    // Holding the writer makes the order certain: both moves below happen after the save is queued
    // and before its text is made. Without the hold, a quick writer could finish first and the
    // test would prove nothing.
    platform::FileWriteQueue::HoldForTests(true);
    EXPECT_TRUE(PuzzleSaver::SaveToJsonFile(board(), path, platform::WriteMode::Queued));
    PutLoose(3, 3, {-40.0f, 30.0f});
    PutHome(1, 0);
    platform::FileWriteQueue::HoldForTests(false);
    // Flush waits for the queued write, so the file can be read right after it.
    ASSERT_TRUE(platform::FileWriteQueue::Flush());
    EXPECT_EQ(Slurp(path), expected);
}

TEST_F(PuzzleSaverTest, NewPuzzleWritesNoFileUntilAPieceLiesOnTheBoard) {
    Start();
    // Every piece is still in a dock, so even a forced save leaves neither a file nor a progress
    // record.
    Save();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_FALSE(PuzzleProgressSaver::GetPuzzleProgressData(Id()));
    PutLoose(2, 2, {0.0f, 0.0f});
    Save();
    EXPECT_TRUE(std::filesystem::exists(SavePath()));
    // None of the 25 pieces is home, yet progress is 1 and not 0, which marks the puzzle as begun.
    EXPECT_EQ(PuzzleProgressSaver::GetPuzzleProgress(Id()), 1);
}

TEST_F(PuzzleSaverTest, RestoredPuzzleOffersTheReloadButtonUnlessFinished) {
    for (const bool finish : {false, true}) {
        SCOPED_TRACE(finish ? "finished" : "unfinished");
        Start(4);
        if (finish)
            for (JigsawPuzzlePart* p : Parts()) PutHome(p->posX, p->posY);
        else PutLoose(1, 1, {10, 20});
        world.RunFrames(1);
        Save();
        loaded_ = 0;
        ASSERT_TRUE(PuzzleProgressSaver::Load());
        // The board is built by hand instead of through Restart, because the reload button has to
        // be in place before the first frame runs.
        Build(true, 4);
        platform::Node& reload = scene_.surface->AddChild("Reload");
        // The button starts switched off, so it can be active at the end only if the board turned
        // it on.
        reload.SetActive(false);
        board().smallReloadButton = &reload;
        loadedSub_ = board().onPuzzleLoaded.Subscribe([this] { ++loaded_; });
        RunUntilLoaded();
        EXPECT_EQ(Part(1, 1).state(), finish ? State::Home : State::Dragging);
        // Only an unfinished puzzle offers the button. In both rounds the pieces themselves are
        // restored.
        EXPECT_EQ(reload.activeSelf(), !finish);
        Leave();
    }
}

TEST_F(PuzzleSaverTest, FinishedPuzzleComesBackWholeWithPlayDisabled) {
    Start(4);
    for (JigsawPuzzlePart* p : Parts()) PutHome(p->posX, p->posY);
    world.RunFrames(1);
    Save();
    EXPECT_EQ(PuzzleProgressSaver::GetPuzzleProgress(Id()), 100);
    const auto doc = nlohmann::json::parse(Slurp(SavePath()));
    EXPECT_EQ(doc["puzzlePartsAtHome"].size(), 16u);
    EXPECT_TRUE(doc["puzzlePartsMoving"].empty());

    Restart(4);
    for (JigsawPuzzlePart* p : Parts()) EXPECT_EQ(p->state(), State::Home) << p->PuzzlePartName();
    // No drop-down has to play for a finished puzzle: it counts as completed as soon as it is
    // loaded, and play stays disabled.
    EXPECT_TRUE(board().IsDropDownCompleted());
    EXPECT_FALSE(board().IsPuzzleEnabled());
    EXPECT_TRUE(board().IsPuzzleCompleted());
}

TEST_F(PuzzleSaverTest, WrongLengthLockListKeepsPositionsWithNewShapes) {
    Start();
    PutLoose(3, 1, {55.5f, 66.25f});
    PutHome(0, 4);
    Save();
    const std::string path = SavePath();
    Leave();
    auto doc = nlohmann::ordered_json::parse(Slurp(path));
    // Leaves 24 lock entries for 25 pieces. A list of the wrong length can't be matched to cells,
    // so all shapes are made anew while the positions are still used.
    doc["puzzlePartLocksList"].erase(doc["puzzlePartLocksList"].size() - 1);
    Spit(path, doc.dump(2));

    Restart();
    EXPECT_TRUE(world.LogContains("new shapes"));
    EXPECT_EQ(Part(3, 1).state(), State::Dragging);
    EXPECT_EQ(Part(3, 1).node().anchoredPosition().x, 55.5f);
    EXPECT_EQ(Part(0, 4).state(), State::Home);
    // Fresh shapes still fit together.
    EXPECT_EQ(Part(2, 2).puzzlePartLocks.z, -Part(3, 2).puzzlePartLocks.x);
    // Locks that face each other are opposites: y of a piece against w of the one in the next row.
    // Mixing old and new shapes would break this.
    EXPECT_EQ(Part(2, 2).puzzlePartLocks.y, -Part(2, 3).puzzlePartLocks.w);
    ExpectEveryPieceOnce(kSide);
}

// One file that tries everything at once: each bad entry is dropped, the good ones are kept.
TEST_F(PuzzleSaverTest, BadEntriesAreSkippedAndEveryOtherPieceGoesToADock) {
    Start(4);
    PutLoose(1, 1, {1.0f, 2.0f});
    Save();
    const std::string path = SavePath();
    Leave();
    auto doc = nlohmann::ordered_json::parse(Slurp(path));
    // Builds an entry for a single piece with the same five keys a real save has, so only the
    // values under test are wrong.
    const auto piece = [](int x, int y, double px, double py) {
        return nlohmann::ordered_json{{"name", "p"},
                                      {"kind", 0},
                                      {"location", {{"x", x}, {"y", y}}},
                                      {"position", {{"x", px}, {"y", py}}},
                                      {"childPuzzleParts", nlohmann::ordered_json::array()}};
    };
    const auto group = [](std::string name, double px, double py, nlohmann::ordered_json children) {
        return nlohmann::ordered_json{{"name", name},
                                      {"kind", 1},
                                      {"location", {{"x", 0}, {"y", 0}}},
                                      {"position", {{"x", px}, {"y", py}}},
                                      {"childPuzzleParts", children}};
    };
    // One good entry, two cells outside the 4 by 4 grid, and the good one again. The repeat must
    // not put a second piece in the cell.
    doc["puzzlePartsAtHome"] = {piece(0, 0, 0, 0), piece(9, 9, 0, 0), piece(-1, 0, 0, 0), piece(0, 0, 0, 0)};
    doc["puzzlePartsMoving"] = {
        piece(1, 1, 1, 2),          // good
        piece(2, 0, 1e39, 5),       // beyond the float range
        piece(3, 0, 12345678.0, 0), // far off the board
        piece(0, 0, 10, 10),        // already home
        piece(2, 2, 111111, 7),     // replaced by NaN below
        piece(1, 1, 20, 20),        // listed twice
        group("G1", -100, 0, {piece(0, 2, 0, 0), piece(0, 3, 0, 0), piece(0, 2, 0, 0), piece(7, 7, 0, 0)}),
        group("G2", 100, 0, {piece(0, 3, 0, 0), piece(3, 3, 0, 0)}), // (0, 3) is in G1 already, (3, 3) stays
        group("G3", 1e30, 0, {piece(3, 1, 0, 0)}),                   // off the board: to a dock
        group("G4", 0, 0, nlohmann::ordered_json::array()),          // empty
        {{"name", "odd"}, {"kind", 5}},
        "not an entry",
    };
    // JSON has no way to write NaN, so a marker number is written first and replaced in the
    // finished text. "111111.0" is the 8 characters that are swapped out.
    std::string text = doc.dump(2);
    text.replace(text.find("111111.0"), 8, "NaN");
    Spit(path, text);

    Restart(4);
    // Whatever was dropped from the file, all 16 pieces must exist once. A rejected entry costs a
    // piece its place, never the piece itself.
    ExpectEveryPieceOnce(4);
    EXPECT_EQ(Part(0, 0).state(), State::Home);
    EXPECT_EQ(Part(1, 1).state(), State::Dragging);
    EXPECT_EQ(Part(1, 1).node().anchoredPosition(), Vector2(1.0f, 2.0f));
    // These four had a position that could not be used, the last one through its group, so they go
    // back to a dock.
    for (auto [x, y] : {std::pair{2, 0}, {3, 0}, {2, 2}, {3, 1}})
        EXPECT_EQ(Part(x, y).state(), State::Docked) << x << ":" << y;
    ASSERT_TRUE(Part(0, 2).puzzleGroup);
    EXPECT_EQ(Part(0, 2).puzzleGroup->node().name(), "G1");
    EXPECT_EQ(Part(0, 3).puzzleGroup.Get(), Part(0, 2).puzzleGroup.Get());
    // Four children were listed, but one is a repeat and one lies outside the grid, so two are
    // left.
    EXPECT_EQ(Part(0, 2).puzzleGroup->PuzzlePartCount(), 2);
    ASSERT_TRUE(Part(3, 3).puzzleGroup);
    // G2 loses (0, 3) to the earlier G1 and lives on with a single piece. The first entry to name
    // a piece keeps it.
    EXPECT_EQ(Part(3, 3).puzzleGroup->node().name(), "G2");
    EXPECT_TRUE(world.LogContains("Not Inside: "));
    EXPECT_TRUE(world.LogContains("UNKNOWN PuzzleData: 5"));
    EXPECT_TRUE(world.LogContains("saved piece outside the grid"));
    EXPECT_TRUE(world.LogContains("saved piece listed twice"));
}

TEST_F(PuzzleSaverTest, UnreadableSaveFileIsKeptAsBadAndANewPuzzleStarts) {
    // A text cut off half-way, one that is no JSON at all, and one that is valid JSON but has a
    // list where an object belongs.
    for (const std::string bad : {"{\"Name\": \"x\", \"dimention\": {\"x\": 4", "not json at all", "[1, 2, 3]"}) {
        SCOPED_TRACE(bad);
        // The old board saves as it goes, so it has to be gone before the bad file is put in
        // place, or it would write over it.
        Leave();
        pellamo::AppSettings::SetPuzzlePiecesPerSide(4);
        // The record holds side 4, progress 40 and 77 seconds of play. It leads the next start to
        // the bad file and gives the time that must carry on.
        ASSERT_TRUE(PuzzleProgressSaver::SetPuzzleProgress(Id(), 4, 40, 77));
        const std::string path = PuzzleProgressSaver::GetPuzzleSaveFileNamePath(Id(), 4, 4);
        Spit(path, bad);
        loaded_ = 0;
        Start(4);
        // The bad file is moved aside unchanged: its bytes are under the new name and the old name
        // is free for the new game.
        EXPECT_EQ(Slurp(path + ".bad"), bad);
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(board().PuzzlePartCount(), 16);
        EXPECT_TRUE(world.LogContains("bad save file kept as .bad"));
        // The record stays until the new game is saved; its play time carries on.
        EXPECT_EQ(PuzzleProgressSaver::GetPuzzleProgress(Id()), 40);
        EXPECT_GE(board().PuzzlePlayTimeSecsNew, 77.0);
    }
}

TEST_F(PuzzleSaverTest, NoRecordOrTooSmallOrTooLargeSizeGeneratesANewPuzzle) {
    Start(4);
    EXPECT_FALSE(board().LoadPuzzle("no-such-id"));
    // 3 is below and 65 above what is accepted. A refused size must not leak into the player's
    // setting, which is checked after the loop.
    for (int side : {3, 65}) {
        ASSERT_TRUE(PuzzleProgressSaver::SetPuzzleProgress("other", side, 50, 1));
        EXPECT_FALSE(board().LoadPuzzle("other")) << side;
    }
    EXPECT_EQ(pellamo::AppSettings::PuzzlePiecesPerSide(), 4);
}

// A write that fails half-way (here: the file-size limit) leaves the last good files in place.
TEST_F(PuzzleSaverTest, AFailedWriteLeavesThePreviousFilesWhole) {
    Start();
    PutLoose(2, 2, {5.0f, 5.0f});
    Save();
    // Both files are kept in memory as they are before the failure, because a save touches the
    // board file and the progress file.
    const std::string good = Slurp(SavePath());
    const std::string goodProgress = Slurp(PuzzleProgressSaver::FilePath());
    ASSERT_FALSE(good.empty());

    PutLoose(3, 3, {6.0f, 6.0f});
    PutHome(0, 0);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the file-size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the write returns an error instead, and that is the case to test.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, because a process without special rights could not raise a
    // lowered hard limit again. At 64 bytes the board document breaks off part-way.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Save();
    // The old limit returns before anything is checked, so neither the test's own output nor later
    // tests run into it.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(Slurp(SavePath()), good);
    EXPECT_EQ(Slurp(PuzzleProgressSaver::FilePath()), goodProgress);
    // A temporary file left behind would have more text after ".json" in its name. None may remain
    // once the write has failed.
    for (const auto& entry : std::filesystem::directory_iterator(world.dataFolder()))
        EXPECT_EQ(entry.path().string().find(".json."), std::string::npos) << entry.path() << " left behind";
    EXPECT_TRUE(world.LogContains("FileIO: write failed"));
    EXPECT_TRUE(board().IsPuzzleEnabled()); // play goes on
}

TEST_F(PuzzleSaverTest, LeavingTheSceneSavesTheWholeBoard) {
    Start();
    PutHome(0, 0);
    PutLoose(2, 2, {5.0f, 5.0f});
    // The changes are only marked, not saved, so whatever is in the file later was written while
    // leaving.
    board().MarkPuzzleChanged();
    // The scene is torn down (every node reads inactive then) with unsaved changes.
    const std::string path = SavePath();
    Leave();
    // The file is read straight after leaving, so the save must be on disk by then, with one piece
    // at home and one loose.
    const auto doc = nlohmann::json::parse(Slurp(path));
    EXPECT_EQ(doc["puzzlePartsAtHome"].size(), 1u);
    EXPECT_EQ(doc["puzzlePartsMoving"].size(), 1u);
}

// The save file is the truth about the board: a progress file that is missing, broken or holds a
// record nothing can use must neither hide the saved board nor let the first save delete it.
TEST_F(PuzzleSaverTest, DamagedOrMissingProgressFileStillRestoresTheSavedBoard) {
    struct Case {
        const char* name;
        std::function<void(const std::string& progressPath, const std::string& id)> damage;
    };
    // Returns a function that overwrites the progress file with the given text. The text is
    // captured by value because the function runs long after this call has returned.
    const auto write = [](const std::string& text) {
        return [text](const std::string& path, const std::string&) { Spit(path, text); };
    };
    // Makes a well-formed record with the given size and progress, so that only these two numbers
    // can be the reason for not using it.
    const auto record = [](int columns, int progress) {
        return [columns, progress](const std::string& path, const std::string& id) {
            const std::string c = std::to_string(columns), p = std::to_string(progress);
            Spit(path, "{\"" + id + "\": {\"Id\": \"" + id + "\", \"ColumnCount\": " + c + ", \"RowCount\": " + c +
                           ", \"Progress\": " + p +
                           ", \"PuzzleTimeSecs\": 30, \"LastUpdated\": \"2026-01-02T03:04:05+00:00\"}}");
        };
    };
    const Case cases[] = {
        {"missing", [](const std::string& path, const std::string&) { std::filesystem::remove(path); }},
        {"not JSON", write("x")},
        {"empty", write("")},
        {"null", write("null")},
        {"a folder in its place",
         [](const std::string& path, const std::string&) {
             // The file has to go first, since a folder can't be created under a name that is
             // taken.
             std::filesystem::remove(path);
             std::filesystem::create_directory(path);
         }},
        {"size not offered", record(64, 40)},
        {"size too small", record(3, 40)},
        {"progress zero", record(5, 0)},
        {"progress negative", record(5, -3)},
        {"another offered size", record(4, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all is needed because one of the cases leaves a folder here. Forget then drops
        // the records held in memory, so every case begins without progress.
        std::filesystem::remove_all(PuzzleProgressSaver::FilePath());
        PuzzleProgressSaver::Forget();
        Start();
        PutHome(0, 0);
        PutLoose(2, 2, {11.5f, -7.25f});
        Save();
        const std::string path = SavePath();
        ASSERT_TRUE(std::filesystem::exists(path));
        // The scene is left before the damage is done, because leaving saves and would repair the
        // progress file again.
        Leave();

        c.damage(PuzzleProgressSaver::FilePath(), Id());
        PuzzleProgressSaver::Forget(); // a new run of the game reads the files again
        loaded_ = 0;
        Start();
        EXPECT_EQ(Part(0, 0).state(), State::Home);
        EXPECT_EQ(Part(2, 2).state(), State::Dragging);
        EXPECT_EQ(Part(2, 2).node().anchoredPosition().x, 11.5f);
        ExpectEveryPieceOnce(kSide);
        // Leaving makes the first save after the damage, the moment at which a board that was not
        // restored could replace or delete the good file.
        Leave();
        EXPECT_TRUE(std::filesystem::exists(path)) << "the saved board was deleted";
        const auto rebuilt = PuzzleProgressSaver::GetPuzzleProgressData(Id());
        ASSERT_TRUE(rebuilt.has_value()) << "the progress record was not rebuilt";
        EXPECT_EQ(rebuilt->ColumnCount, kSide);
        // One of 25 pieces is home, which is 4 percent. The number comes from the restored board,
        // not from the damaged record.
        EXPECT_EQ(rebuilt->Progress, 4); // 1 of 25 home
    }
}

// A record of another offered size names a board of that size; the other size's save stays put.
TEST_F(PuzzleSaverTest, ARecordOfAnotherSizeLeavesThatSizesSaveFileAlone) {
    Start();
    PutLoose(2, 2, {11.5f, -7.25f});
    Save();
    const std::string path = SavePath();
    Leave();
    // The record now names a 4 by 4 board while the only save on disk is the 5 by 5 one.
    ASSERT_TRUE(PuzzleProgressSaver::SetPuzzleProgress(Id(), 4, 10, 5));
    loaded_ = 0;
    Start(4); // the player chose 4 this time: no 4 x 4 board was saved, so a new one starts
    EXPECT_EQ(board().PuzzlePartCount(), 16);
    Leave();
    // Each size has its own save file, so leaving the new, still empty 4 by 4 board must not touch
    // the other size's file.
    EXPECT_TRUE(std::filesystem::exists(path)) << "the 5 x 5 board was deleted";
    EXPECT_EQ(pellamo::AppSettings::PuzzlePiecesPerSide(), 4);
}

// A record whose size the game does not offer never opens a board of that size nor changes the
// player's chosen size.
TEST_F(PuzzleSaverTest, ASizeTheGameDoesNotOfferIsNeverOpened) {
    Start(4);
    // 3 and 9 are not offered although they are small, and 64 and 65 lie at the far end. All four
    // are refused alike.
    for (int side : {3, 9, 64, 65}) {
        SCOPED_TRACE(side);
        ASSERT_TRUE(PuzzleProgressSaver::SetPuzzleProgress("other", side, 50, 1));
        // A file is present for each size, so a refusal can't be put down to a missing file.
        Spit(PuzzleProgressSaver::GetPuzzleSaveFileNamePath("other", side, side), "{}");
        EXPECT_FALSE(board().LoadPuzzle("other"));
        EXPECT_EQ(pellamo::AppSettings::PuzzlePiecesPerSide(), 4);
    }
}

// The big boards save and come back like any other: home, loose and grouped pieces far apart
// on the grid, every piece once, and the size kept.
TEST_F(PuzzleSaverTest, BigBoardsOfTwentyTwentyFiveAndThirtyComeBackWhole) {
    for (int side : {20, 25, 30}) {
        SCOPED_TRACE(side);
        std::filesystem::remove_all(PuzzleProgressSaver::FilePath()); // else the record reopens the last size
        PuzzleProgressSaver::Forget();
        loaded_ = 0;
        Start(side);
        ASSERT_EQ(board().PuzzlePartCount(), side * side);
        PutHome(0, 0);
        // Opposite corners use the first and the last index of the grid, 0 and 899 on the 30 by 30
        // board, where an error in the row length would show.
        PutHome(side - 1, side - 1);
        PutLoose(side / 2, side / 2, {33.25f, -71.5f});
        // The group touches the right edge in row 3, so its two cells are the last of a row.
        PutGroup({{side - 2, 3}, {side - 1, 3}}, {-120.5f, 64.0f});
        world.RunFrames(2);
        Save();
        const auto before = Views();
        Leave();
        Restart(side);
        // The size has to come back with the board. If it fell to another one, the cells in the
        // file would no longer match the grid.
        EXPECT_EQ(pellamo::AppSettings::PuzzlePiecesPerSide(), side);
        const auto after = Views();
        for (const auto& [cell, was] : before) {
            const PieceView& now = after.at(cell);
            EXPECT_EQ(now.state, was.state) << cell.first << ":" << cell.second;
            EXPECT_EQ(now.locks, was.locks) << cell.first << ":" << cell.second;
        }
        EXPECT_EQ(Part(side / 2, side / 2).node().anchoredPosition().x, 33.25f);
        ExpectEveryPieceOnce(side);
        Leave();
    }
}

// A document that parses but places no piece is kept aside, not deleted by the new game's save.
TEST_F(PuzzleSaverTest, SaveFileThatPlacesNoPieceIsKeptAsBad) {
    // A template with three gaps: column, row and x position. They are filled as raw text, so
    // values a JSON writer would refuse can be tried as well.
    const std::string entry = "{\"name\": \"p\", \"kind\": 0, \"location\": {\"x\": %s, \"y\": %s}, "
                              "\"position\": {\"x\": %s, \"y\": 0}, \"childPuzzleParts\": []}";
    const auto moving = [&](const char* x, const char* y, const char* px) {
        char text[256];
        // The arguments must keep the order of the gaps in the template. snprintf stops at the
        // size of the buffer, which has ample room for the short values used here.
        std::snprintf(text, sizeof text, entry.c_str(), x, y, px);
        return std::string("{\"puzzlePartsAtHome\": [], \"puzzlePartsMoving\": [") + text + "]}";
    };
    // 2147483648 is one more than a 32-bit int holds. 4294967297 is 2^32 + 1 and would turn into
    // the valid column 1 if it were cut to 32 bits, so the range has to be checked before the
    // number is narrowed.
    const std::string cases[] = {
        "{}",
        "{\"Name\": \"x_4x4.json\"}",
        "{\"puzzlePartsAtHome\": {\"a\": 1}, \"puzzlePartsMoving\": {\"b\": 2}, \"puzzlePartLocksList\": {}}",
        moving("-1", "-1", "0"),
        moving("2147483648", "1", "0"),
        moving("4294967297", "1", "0"),
        moving("1", "1", "NaN"),
        moving("1", "1", "1e30"), // finite, but far off the board
    };
    Start(4);
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        Leave();
        ASSERT_TRUE(PuzzleProgressSaver::SetPuzzleProgress(Id(), 4, 40, 77));
        const std::string path = PuzzleProgressSaver::GetPuzzleSaveFileNamePath(Id(), 4, 4);
        // The copy from the round before is removed, so the last check can only find what this
        // round kept.
        std::filesystem::remove(path + ".bad");
        Spit(path, text);
        loaded_ = 0;
        Start(4);
        // Two seconds give the new game time to drop its pieces, so that each one rests in a valid
        // state when they are counted.
        world.RunFor(2.0); // the new game drops down
        ExpectEveryPieceOnce(4);
        Leave(); // and saves
        // Checked only after the new game has saved. The damaged text must still be there,
        // unchanged, beside whatever that save did.
        EXPECT_EQ(Slurp(path + ".bad"), text) << "the file was not kept";
    }
}

// The trays' order is part of the save: a file names the waiting pieces in the order they are
// dealt out again. A file of an older build has no list, and a list that is damaged or names
// pieces that do not wait is no reason to lose one: every piece still docks once.
TEST_F(PuzzleSaverTest, TheTraysComeBackInTheirSavedOrderAndAnyOtherListStillDocksEveryPiece) {
    Start(4);
    PutHome(0, 0);
    Save();
    ASSERT_TRUE(platform::FileWriteQueue::Flush());
    nlohmann::json doc = nlohmann::json::parse(Slurp(SavePath()));
    ASSERT_TRUE(doc.contains("dockOrder"));
    std::vector<int> saved = doc["dockOrder"];
    EXPECT_EQ(saved, pellamo::SavedDockOrder::Of(board()));
    EXPECT_EQ(saved.size(), 15u);
    std::vector<int> reversed(saved.rbegin(), saved.rend());
    struct Variant {
        const char* what;
        nlohmann::json list; // null: no list at all
        bool keepsOrder;
    };
    const Variant variants[] = {
        {"the list reversed", reversed, true},
        {"no list, as older files", nullptr, false},
        {"not a list", "1,2,3", false},
        {"cells off the grid, home or twice, and words", {99, -1, 0, 5, 5, "x", 2.5}, false},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.what);
        Leave();
        if (v.list.is_null()) doc.erase("dockOrder");
        else doc["dockOrder"] = v.list;
        Spit(SavePath(), doc.dump(2));
        Restart(4);
        EXPECT_EQ(Part(0, 0).state(), State::Home);
        if (v.keepsOrder) {
            EXPECT_EQ(pellamo::SavedDockOrder::Of(board()), reversed);
        }
        ExpectEveryPieceOnce(4);
        std::vector<int> docked = pellamo::SavedDockOrder::Of(board());
        std::sort(docked.begin(), docked.end());
        std::vector<int> all = saved;
        std::sort(all.begin(), all.end());
        EXPECT_EQ(docked, all);
    }
}

} // namespace
} // namespace boardtest

namespace boardtest {
namespace {

using pellamo::CutStyle;
using pellamo::PieceCut;
using pellamo::PuzzleSaver;

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A save file the game wrote before pieces could turn or be cut otherwise: it reads as a
// classic board with upright pieces and writes back byte for byte.
TEST(PuzzleSaverPlayStyle, TodaysSaveFileLoadsUnchanged) {
    const std::string text = ReadText(std::filesystem::path(PELLAMO_TEST_DATA_DIR) / "classic_save_4x4.json");
    const auto saver = PuzzleSaver::FromJsonString(text);
    ASSERT_TRUE(saver.has_value());
    EXPECT_EQ(saver->cut, PieceCut{});
    EXPECT_FALSE(saver->rotatePieces);
    EXPECT_TRUE(saver->puzzlePartTurns.empty());
    EXPECT_TRUE(saver->HasUsableLocks(4));
    std::string written = saver->ToJson().dump(2);
    if (!text.empty() && text.back() == '\n') written += '\n';
    EXPECT_EQ(written, text);
}

TEST(PuzzleSaverPlayStyle, CutAndTurnsRoundTripAndBadTurnsReadUpright) {
    PuzzleSaver saver;
    saver.dimention = {2, 1};
    saver.puzzlePartLocksList = {{0, 0, 3, 0}, {-3, 0, 0, 0}};
    saver.cut = {CutStyle::Round, 4000000000u};
    saver.rotatePieces = true;
    saver.puzzlePartTurns = {270, 90};
    const auto back = PuzzleSaver::FromJsonString(saver.ToJson().dump(2));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->cut, saver.cut);
    EXPECT_TRUE(back->rotatePieces);
    EXPECT_EQ(back->puzzlePartTurns, saver.puzzlePartTurns);
    struct Case {
        const char* turns;
        std::vector<int> read;
    };
    for (const Case& c : {Case{"[45, 90]", {0, 90}}, Case{"[\"90\", -90]", {0, 0}}, Case{"[90]", {}},
                          Case{"{\"a\": 1}", {}}, Case{"[360, 180]", {0, 180}}}) {
        SCOPED_TRACE(c.turns);
        auto json = saver.ToJson();
        json["puzzlePartTurns"] = nlohmann::ordered_json::parse(c.turns);
        json["cutStyle"] = "jagged";
        const auto read = PuzzleSaver::FromJsonString(json.dump());
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->puzzlePartTurns, c.read);
        EXPECT_EQ(read->cut.style, CutStyle::Classic);
    }
}

} // namespace
} // namespace boardtest
