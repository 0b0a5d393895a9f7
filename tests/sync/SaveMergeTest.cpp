// Two versions of one puzzle's save merged: placed pieces only grow, groups holding a placed
// piece go home, loose places follow the later writer, and every piece comes out at most once.
// The last test restores a merge on a real board.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "board/BoardFixture.h"
#include "board/PuzzleSaver.h"
#include "catalogue/PuzzleLevels.h"
#include "catalogue/PuzzleProgressSaver.h"
#include "handling/JigsawPuzzleGroup.h"
#include "platform/io/FileIO.h"
#include "sync/SaveEnvelope.h"
#include "sync/SaveMerge.h"

namespace synctest {
namespace {

using pellamo::PuzzleSaver;
using pellamo::SaveMerge;
using PuzzleData = PuzzleSaver::PuzzleData;
using State = pellamo::JigsawPuzzlePart::State;

// Leaves kind unset, which Describe reads as a single piece because it tests for 0; Parse sets
// kind to 1 for a group.
PuzzleData Piece(int x, int y, float px = 0, float py = 0) {
    PuzzleData e;
    e.name = "P" + std::to_string(x) + "_" + std::to_string(y);
    e.location = {x, y};
    e.position = {px, py};
    return e;
}

// A save written in a short form: "home 0,0 1,0 | loose 3,3@10,20 | group 1,1 2,1@5,5".
PuzzleSaver Parse(int n, const std::string& text) {
    PuzzleSaver s;
    s.Name = "p_" + std::to_string(n) + "x" + std::to_string(n) + ".json";
    s.dimention = {n, n};
    std::istringstream parts(text);
    std::string part;
    // Splits at '|', then at spaces: the first word of a section is its kind and the rest are
    // cells. A bare "home" has no cells and adds nothing, so it can stand for an empty save.
    while (std::getline(parts, part, '|')) {
        std::istringstream words(part);
        std::string kind, word;
        words >> kind;
        std::vector<PuzzleData> cells;
        // Declared outside the word loop because a group writes its place once, after its last
        // cell. In "group 1,1 2,1@5,5" the cell 1,1 keeps 0,0, while 2,1 and then the group itself
        // get 5,5.
        float px = 0, py = 0;
        while (words >> word) {
            const auto at = word.find('@');
            int x = 0, y = 0;
            // The scan for two integers stops at '@', so "3,3@10,20" gives 3 and 3 here, and the
            // place is scanned separately from the character after '@'.
            std::sscanf(word.c_str(), "%d,%d", &x, &y);
            if (at != std::string::npos) std::sscanf(word.c_str() + at + 1, "%f,%f", &px, &py);
            cells.push_back(Piece(x, y, px, py));
        }
        // Rebuilt without a place, so a home entry has position 0,0 whatever the text said.
        if (kind == "home")
            for (auto& c : cells) s.puzzlePartsAtHome.push_back(Piece(c.location.x, c.location.y));
        if (kind == "loose")
            for (auto& c : cells) s.puzzlePartsMoving.push_back(c);
        if (kind == "group") {
            PuzzleData g;
            // Needs at least one cell in the section, since the group takes its name from the
            // first one.
            g.name = "Group-" + cells.front().name;
            g.kind = 1;
            g.position = {px, py};
            g.childPuzzleParts = cells;
            s.puzzlePartsMoving.push_back(g);
        }
    }
    return s;
}

std::string Cell(const PuzzleData& e) {
    return std::to_string(e.location.x) + "," + std::to_string(e.location.y);
}

std::string Position(platform::Vector2 p) {
    // A stream prints 10 as "10" and 1.5 as "1.5", matching the short form, where std::to_string
    // would give "10.000000".
    std::ostringstream out;
    out << p.x << "," << p.y;
    return out.str();
}

// The same short form back, home cells sorted; every cell listed twice fails the test.
std::string Describe(const PuzzleSaver& s) {
    std::set<std::string> seen;
    // insert reports false for a cell seen before, in whichever list or group it was. EXPECT
    // rather than ASSERT lets the whole text still be built for the failure message.
    const auto once = [&](const PuzzleData& e) { EXPECT_TRUE(seen.insert(Cell(e)).second) << Cell(e) << " twice"; };
    // Cells are written in the order the lists hold them, so a comparison of two texts checks the
    // order of entries too. Pieces in a tray are in neither list and leave no trace in the text.
    std::string out = "home";
    for (const auto& e : s.puzzlePartsAtHome) {
        once(e);
        out += " " + Cell(e);
    }
    for (const auto& e : s.puzzlePartsMoving) {
        if (e.kind == 0) {
            once(e);
            out += " | loose " + Cell(e) + "@" + Position(e.position);
            continue;
        }
        out += " | group";
        for (const auto& c : e.childPuzzleParts) {
            once(c);
            out += " " + Cell(c);
        }
        // One place for the whole group. The places of its child pieces are not written, so no
        // comparison through this text covers them.
        out += "@" + Position(e.position);
    }
    return out;
}

struct Case {
    const char* what;
    const char* earlier;
    const char* later;
    const char* merged;
};

TEST(SaveMergeTest, PlacedPiecesGrowAndLoosePlacesFollowTheLaterWriter) {
    // The grid is 5 by 5, so valid cells run from 0 to 4 and 9,9 or -1,0 is off it. Placing can
    // chain: with 1,1 home, the later group 1,1 2,1 goes home, which places 2,1 and so the earlier
    // group 2,1 3,1 as well. A piece missing from the merged text went back to a tray, as 1,1 and
    // 3,1 do when the later writer holds 2,1 of their group loose.
    const Case cases[] = {
        {"home pieces of both", "home 0,0", "home 1,0", "home 0,0 1,0"},
        {"a home piece stays home whatever the later writer did with it", "home 2,2", "home | loose 2,2@5,5",
         "home 2,2"},
        {"the later writer's loose place wins", "home | loose 3,3@10,20", "home | loose 3,3@-7,8",
         "home | loose 3,3@-7,8"},
        {"a piece the later writer has in a tray keeps its earlier place", "home | loose 3,3@10,20", "home 0,0",
         "home 0,0 | loose 3,3@10,20"},
        {"a group holding a placed piece is placed", "home 1,1", "home | group 1,1 2,1@5,5", "home 1,1 2,1"},
        {"placing a group places the earlier group sharing a piece", "home | group 2,1 3,1@1,1",
         "home 1,1 | group 1,1 2,1@5,5", "home 1,1 2,1 3,1"},
        {"an earlier group comes along only whole", "home | group 1,1 2,1 3,1@1,1", "home | loose 2,1@4,4",
         "home | loose 2,1@4,4"},
        {"an earlier group untouched by the later writer comes along", "home | group 1,1 2,1@1,1", "home 0,0",
         "home 0,0 | group 1,1 2,1@1,1"},
        {"a later group left with one free piece breaks up into the trays", "home",
         "home | loose 1,1@3,3 | group 1,1 2,1@5,5", "home | loose 1,1@3,3"},
        {"entries off the grid are left out", "home 9,9 | loose -1,0@1,1", "home | loose 4,4@2,2",
         "home | loose 4,4@2,2"},
        {"a piece listed twice in one version comes out once", "home", "home 0,0 0,0 | loose 3,3@1,1 | loose 3,3@2,2",
         "home 0,0 | loose 3,3@1,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The argument order says who wrote last: swapping the two would change which loose place
        // wins.
        const PuzzleSaver merged = SaveMerge::Merge(Parse(5, c.earlier), Parse(5, c.later));
        EXPECT_EQ(Describe(merged), c.merged);
    }
}

TEST(SaveMergeTest, VersionsOfDifferentSizesAnswerTheLaterWhole) {
    // Cell 5,5 exists on a 6 by 6 grid but not on a 5 by 5 one, so the expected text also shows
    // that the later size was kept and the earlier 0,0 was not mixed in.
    const PuzzleSaver later = Parse(6, "home 5,5");
    EXPECT_EQ(Describe(SaveMerge::Merge(Parse(5, "home 0,0"), later)), "home 5,5");
}

TEST(SaveMergeTest, ProgressCountsPlacedPiecesAsTheBoardDoes) {
    // 2 of 25 pieces are 8 percent. With no piece placed the answer is 1, not 0, and 399 of 400
    // (99.75) is cut down to 99, so an unfinished puzzle does not read as 100.
    EXPECT_EQ(SaveMerge::Progress(Parse(5, "home 0,0 1,0")), 8);
    EXPECT_EQ(SaveMerge::Progress(Parse(20, "home | loose 1,1@0,0")), 1);
    std::string all = "home";
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y)
            if (x + y > 0) all += " " + std::to_string(x) + "," + std::to_string(y);
    EXPECT_EQ(SaveMerge::Progress(Parse(20, all)), 99); // 399 of 400
}

// An empty save text leaves the envelope without a save, the form of an ended game. The puzzle id
// is the same in each envelope, so any two can be merged, and a game starts as its own alias.
pellamo::SaveEnvelope Envelope(const std::string& game, int64_t ms, const std::string& save,
                               std::set<std::string> dead = {}) {
    pellamo::SaveEnvelope e;
    e.puzzleId = "p";
    e.gameId = game;
    e.aliases = {game};
    e.updatedMs = ms;
    if (!save.empty()) e.save = Parse(5, save);
    e.dead = std::move(dead);
    return e;
}

TEST(SaveEnvelopeTest, AnEndedGameNeverComesBackWhateverTheOrder) {
    using pellamo::SaveEnvelope;
    const SaveEnvelope ended = Envelope("g1", 100, "", {"g1"});
    const SaveEnvelope stale = Envelope("g1", 500, "home 0,0 1,0"); // edited later, on a device that missed the end
    const SaveEnvelope fresh = Envelope("g2", 600, "home 4,4");     // a new game begun after the end
    for (const auto& [a, b] : {std::pair{ended, stale}, std::pair{stale, ended}}) {
        // The stale copy has the later time, 500 against 100, yet the game stays ended: the dead
        // id outweighs the time in both argument orders.
        const SaveEnvelope m = SaveEnvelope::Merge(a, b);
        EXPECT_FALSE(m.IsLive());
        EXPECT_TRUE(m.dead.count("g1"));
    }
    const SaveEnvelope withNew = SaveEnvelope::Merge(SaveEnvelope::Merge(ended, stale), fresh);
    ASSERT_TRUE(withNew.IsLive());
    // The pieces 0,0 and 1,0 of the ended game must not leak into the new one.
    EXPECT_EQ(Describe(*withNew.save), "home 4,4");

    // Two games merged end together: a device still holding either one cannot revive it.
    SaveEnvelope merged = SaveEnvelope::Merge(Envelope("g3", 10, "home 0,0"), Envelope("g4", 20, "home 1,1"));
    EXPECT_EQ(merged.gameId, "g3");
    EXPECT_EQ(Describe(*merged.save), "home 0,0 1,1");
    // Ending the merged game marks its aliases, not just gameId, which is g3. Without g4 among
    // them, the copy of g4 stamped 900 would come back to life below.
    merged.dead.insert(merged.aliases.begin(), merged.aliases.end());
    merged.save.reset();
    EXPECT_FALSE(SaveEnvelope::Merge(merged, Envelope("g4", 900, "home 2,2")).IsLive());
}

TEST(SaveEnvelopeTest, DocumentFormReadsBackAndRejectsJunk) {
    using pellamo::SaveEnvelope;
    const SaveEnvelope e = Envelope("g1", 1234, "home 0,0 | loose 3,3@1.5,2", {"g0"});
    const auto back = SaveEnvelope::FromJson(e.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->gameId, "g1");
    EXPECT_EQ(back->updatedMs, 1234);
    EXPECT_EQ(back->dead, std::set<std::string>{"g0"});
    EXPECT_EQ(Describe(*back->save), Describe(*e.save));
    // Each text is well-formed JSON, because parse would throw on anything else; the refusal has
    // to come from FromJson seeing a wrong shape, a missing field or a field of the wrong type.
    for (const char* junk : {"[]", "{}", R"({"puzzleId":"p","gameId":7,"updatedMs":1})",
                             R"({"puzzleId":"p","gameId":"g","updatedMs":"soon"})"})
        EXPECT_FALSE(SaveEnvelope::FromJson(nlohmann::json::parse(junk))) << junk;
}

// A merge of two versions played on a real board is restored by the board exactly: every piece
// once, in the merged places, and saved again to the same document.
class MergedSaveRestoreTest : public boardtest::BoardTest {
protected:
    static constexpr int kSide = 5;
    void Start() {
        Build(true, kSide);
        loadedSub_ = board().onPuzzleLoaded.Subscribe([this] { ++loaded_; });
        // Waits at most 1800 frames, 30 seconds of game time at 1/60 s, and stops at the first
        // load. loaded_ must be 0 on entry, or the loop ends before the new board has loaded.
        for (int i = 0; i < 60 * 30 && loaded_ == 0; ++i) world.RunFrames(1);
        ASSERT_GT(loaded_, 0);
        world.RunFor(0.3);
    }
    void Leave() {
        world.BuildScene([](platform::Scene& scene) { scene.CreateRoot("Elsewhere"); }, "Other");
    }
    int loaded_ = 0;
    platform::Subscription loadedSub_;
};

TEST_F(MergedSaveRestoreTest, TheBoardRestoresAMergeExactly) {
    Start();
    // The two versions share the real board's shapes, as two devices playing one game do.
    PuzzleSaver base = PuzzleSaver::FromBoard(board(), "");
    PuzzleSaver earlier = Parse(kSide, "home 0,0 1,0 | loose 3,3@40,-30 | group 2,3 3,4@-60,20 | group 0,4 1,4@70,70");
    PuzzleSaver later = Parse(kSide, "home 4,0 | group 1,0 1,1@10,10 | loose 3,3@-20,15 | loose 4,4@5,-45");
    // Only the locks are taken from the real board; the pieces of both versions come from the
    // short texts.
    earlier.puzzlePartLocksList = later.puzzlePartLocksList = base.puzzlePartLocksList;
    const PuzzleSaver merged = SaveMerge::Merge(earlier, later);
    // The later group 1,0 1,1 holds 1,0, which the earlier version has placed, so 1,1 goes home
    // too. Both versions list 3,3 and the later place wins. The two earlier groups share no cell
    // with the later version and come along whole.
    ASSERT_EQ(Describe(merged),
              "home 0,0 1,0 1,1 4,0 | loose 3,3@-20,15 | loose 4,4@5,-45 | group 2,3 3,4@-60,20 | group 0,4 1,4@70,70");

    // The id and path are read while the board still exists; the merge is written after leaving it
    // and before the second Start, whose board loads it.
    const std::string id = pellamo::PuzzleLevels::currentPuzzleInfo()->id;
    const std::string path = board().GetCurrentPuzzleNamePath("");
    Leave();
    ASSERT_TRUE(platform::FileIO::WriteAll(path, merged.ToJson().dump(2)));
    ASSERT_TRUE(pellamo::PuzzleProgressSaver::SetPuzzleProgress(id, kSide, SaveMerge::Progress(merged), 90));
    ASSERT_TRUE(pellamo::PuzzleProgressSaver::Load());
    // Reset so that Start waits for the second load instead of counting the first.
    loaded_ = 0;
    Start();

    // The merge lists 10 of the 25 cells: 4 home, 2 loose and 4 in groups. The other 15 are absent
    // from the map and must be docked.
    std::map<std::string, State> expected;
    for (const auto& e : merged.puzzlePartsAtHome) expected[Cell(e)] = State::Home;
    for (const auto& e : merged.puzzlePartsMoving) {
        if (e.kind == 0) expected[Cell(e)] = State::Dragging;
        for (const auto& c : e.childPuzzleParts) expected[Cell(c)] = State::Grouped;
    }
    std::set<const pellamo::JigsawPuzzlePart*> seen;
    for (pellamo::JigsawPuzzlePart* p : Parts()) {
        const std::string cell = std::to_string(p->posX) + "," + std::to_string(p->posY);
        EXPECT_TRUE(seen.insert(p).second);
        const State want = expected.count(cell) ? expected[cell] : State::Docked;
        EXPECT_EQ(p->state(), want) << cell;
        EXPECT_EQ(static_cast<bool>(p->dock), want == State::Docked) << cell;
    }
    // Together with the insert check above, this proves that the board has 25 distinct parts, none
    // missing or repeated.
    EXPECT_EQ(static_cast<int>(seen.size()), kSide * kSide);
    EXPECT_EQ(board().GetPuzzleProgress(), SaveMerge::Progress(merged));
    // Saved again, the board writes the merged document back (the same cells, places and groups).
    const PuzzleSaver again = PuzzleSaver::FromBoard(board(), "");
    EXPECT_EQ(Describe(again), Describe(merged));
}

} // namespace
} // namespace synctest
