// Progress records: filters, order, replacement, reset, the file's form and bad files.

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "CatalogueFixture.h"
#include "catalogue/PuzzleProgressSaver.h"
#include "platform/core/Log.h"

namespace pellamo::testing {
namespace {

// Drives the progress store through its static calls and checks two things side by side: what it
// answers from memory and what it leaves in the file under dataDir. The store keeps its records
// for the whole process and reads the file only when first asked, so a test plays a new launch by
// calling Restart, and may write its own file just before or just after that call. A counting
// clock stands in for the real one, which makes list order and the written times exact.
class PuzzleProgressSaverTest : public CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        InstallClock();
    }
    // Restart installs the clock again after its reset. The lambda counts through the fixture's
    // own tick, so time runs on across a restart and later records stay newer than those already
    // in the file.
    void InstallClock() {
        // Each record one second after the last, from 2024-03-05T13:07:31Z, shown at +01:00.
        PuzzleProgressSaver::SetClock([this] {
            using namespace std::chrono;
            // The start is the UTC moment and 3600 is the offset in seconds, so the first record,
            // made with tick 0, is written as 14:07:31+01:00 and the second as 14:07:32+01:00.
            const auto start = sys_days(year{2024} / 3 / 5) + hours(13) + minutes(7) + seconds(31);
            return LocalTimestamp{time_point_cast<LocalTimestamp::Ticks>(start) + seconds(tick++), 3600};
        });
    }
    // A file that is missing or cannot be opened gives an empty string rather than a failure.
    std::string FileText() const {
        std::ifstream in(dataDir / PuzzleProgressSaver::kFileName);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces whatever the file held. The stream is a temporary, so it is flushed and closed when
    // the statement ends and the store can read the text at once.
    void WriteFile(const std::string& text) const { std::ofstream(dataDir / PuzzleProgressSaver::kFileName) << text; }
    /// Forgets the records in memory so the next query reads the file again.
    void Restart() {
        // The reset comes first, because the asset root, data path and clock set below must be in
        // place for the queries that follow it.
        platform::ResetProcessState();
        platform::Resources::SetRoot(PELLAMO_ASSETS_DIR);
        ASSERT_TRUE(platform::Paths::SetPersistentDataPath(dataDir.string()));
        InstallClock();
    }
    // Never set back within a test, not even by Restart.
    int tick = 0;
};

TEST_F(PuzzleProgressSaverTest, FiltersSelectByProgressAndZeroIsNeverWritten) {
    // The arguments are id, pieces per side, progress and seconds played. 100 counts as completed
    // and 1 is already in progress.
    PuzzleProgressSaver::SetPuzzleProgress("done", 6, 100, 10);
    PuzzleProgressSaver::SetPuzzleProgress("started", 6, 1, 10);
    PuzzleProgressSaver::SetPuzzleProgress("untouched", 6, 0, 0);
    using V = std::vector<std::string>;
    EXPECT_EQ(PuzzleProgressSaver::GetPuzzleIds(PuzzleFilter::Completed), V{"done"});
    EXPECT_EQ(PuzzleProgressSaver::GetPuzzleIds(PuzzleFilter::InProgress), V{"started"});
    // Newest first: "started" was written one second after "done". The extra parentheses keep the
    // comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(PuzzleProgressSaver::GetPuzzleIds(PuzzleFilter::All), (V{"started", "done"}));
    // A value outside the enum selects nothing; it does not fall back to All.
    EXPECT_TRUE(PuzzleProgressSaver::GetPuzzleIds(static_cast<PuzzleFilter>(7)).empty());
    EXPECT_FALSE(PuzzleProgressSaver::GetPuzzleProgressData("untouched"));
    EXPECT_EQ(FileText().find("untouched"), std::string::npos);
}

TEST_F(PuzzleProgressSaverTest, PlayingAThenBThenAListsAFirstAndSurvivesARestart) {
    PuzzleProgressSaver::SetPuzzleProgress("A", 6, 10, 1);
    PuzzleProgressSaver::SetPuzzleProgress("B", 6, 10, 1);
    PuzzleProgressSaver::SetPuzzleProgress("A", 4, 20, 2); // another size replaces the record
    using V = std::vector<std::string>;
    // The times are :31 for A, :32 for B and :33 for A again. A store that appended instead of
    // replacing would list A twice.
    EXPECT_EQ(PuzzleProgressSaver::GetPuzzleIds(PuzzleFilter::All), (V{"A", "B"}));
    EXPECT_EQ(PuzzleProgressSaver::GetPuzzlePiecesPerSide("A"), 4);

    Restart();
    // Memory is empty now, so this order and the values below come from the file alone.
    EXPECT_EQ(PuzzleProgressSaver::GetPuzzleIds(PuzzleFilter::All), (V{"A", "B"}));
    const auto a = PuzzleProgressSaver::GetPuzzleProgressData("A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->ColumnCount, 4);
    EXPECT_EQ(a->Progress, 20);
    EXPECT_EQ(a->PuzzleTimeSecs, 2);
}

TEST_F(PuzzleProgressSaverTest, FileIsIndentedWithMembersInOrder) {
    PuzzleProgressSaver::SetPuzzleProgress("55d6d660-5dd5-4378-a45a-d4c35fd14bc2", 6, 42, 75);
    // The whole text is compared, so indentation, member order and the lack of a final newline all
    // count. The single size 6 fills both ColumnCount and RowCount.
    EXPECT_EQ(FileText(), R"({
  "55d6d660-5dd5-4378-a45a-d4c35fd14bc2": {
    "Id": "55d6d660-5dd5-4378-a45a-d4c35fd14bc2",
    "ColumnCount": 6,
    "RowCount": 6,
    "Progress": 42,
    "PuzzleTimeSecs": 75,
    "LastUpdated": "2024-03-05T14:07:31+01:00"
  }
})");
}

TEST_F(PuzzleProgressSaverTest, ResetRemovesTheRecordAndDeletesTheSaveFile) {
    PuzzleProgressSaver::SetPuzzleProgress("A", 6, 50, 10);
    // The name takes the column count for both sides, so the 9 passed as rows does not appear in
    // it.
    const std::string save = PuzzleProgressSaver::GetPuzzleSaveFileNamePath("A", 6, 9);
    EXPECT_EQ(save, (dataDir / "A_6x6.json").string());
    // Made by hand so that there is a save file for the reset to delete.
    std::ofstream(save) << "{}";
    // Progress 0 is the reset: it drops the record and removes the save file of that id and size.
    PuzzleProgressSaver::SetPuzzleProgress("A", 6, 0, 0);
    EXPECT_FALSE(std::filesystem::exists(save));
    EXPECT_EQ(PuzzleProgressSaver::GetPuzzleProgress("A"), 0);
    EXPECT_TRUE(PuzzleProgressSaver::GetPuzzleIds(PuzzleFilter::All).empty());
    // An id that would lead out of the data folder gets an empty path.
    EXPECT_EQ(PuzzleProgressSaver::GetPuzzleSaveFileNamePath("../x", 6, 6), "");
}

TEST_F(PuzzleProgressSaverTest, MissingAndNonSquareRecordsAreLogged) {
    platform::LogCapture log;
    EXPECT_EQ(PuzzleProgressSaver::GetPuzzlePiecesPerSide("none"), 0);
    EXPECT_TRUE(log.Contains("Puzzle with ID 'none' not found."));
    // With five arguments, columns and rows are given separately. The pieces per side are then the
    // column count, 5, and the mismatch is only logged.
    PuzzleProgressSaver::SetPuzzleProgress("wide", 5, 4, 10, 1);
    EXPECT_EQ(PuzzleProgressSaver::GetPuzzlePiecesPerSide("wide"), 5);
    EXPECT_TRUE(log.Contains("Puzzle with ID 'wide' is not square: 5x4"));
    EXPECT_EQ(PuzzleProgressSaver::GetPuzzleSaveFileName("wide", 5, 4), "wide_5x5.json");
}

TEST_F(PuzzleProgressSaverTest, EmptyOrNullFileReadsAsEmpty) {
    for (const char* text : {"", "  \n", "null"}) {
        // Each round needs its own restart, since the query of the round before has already loaded
        // the file. Writing after it works because nothing is read until the query.
        Restart();
        WriteFile(text);
        EXPECT_TRUE(PuzzleProgressSaver::GetPuzzleIds(PuzzleFilter::All).empty()) << text;
        EXPECT_FALSE(std::filesystem::exists(dataDir / "puzzle_progress.json.bad")) << text;
    }
}

TEST_F(PuzzleProgressSaverTest, BadJsonIsKeptAsBadAndReadsAsEmpty) {
    // The 100000 nested arrays are balanced, so this text is well formed. It must end like the
    // cut-off text instead of exhausting the stack.
    const std::string deep = R"({"A": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    for (const std::string& bad : {std::string(R"({"A": {"Id": "A", "Progr)"), deep}) {
        // Only the start of the text labels a failure, as the deep one is over 200000 characters
        // long.
        SCOPED_TRACE(bad.substr(0, 20));
        Restart();
        // Clears the copy left by the round before, so that the check below proves this round made
        // one.
        std::filesystem::remove(dataDir / "puzzle_progress.json.bad");
        WriteFile(bad);
        platform::LogCapture log;
        EXPECT_TRUE(PuzzleProgressSaver::GetPuzzleIds(PuzzleFilter::All).empty());
        EXPECT_TRUE(log.Contains("bad progress file kept as .bad"));
        EXPECT_TRUE(std::filesystem::exists(dataDir / "puzzle_progress.json.bad"));
        // A bad file must not block saving: the new record goes into a fresh file, which the
        // restart then reads.
        EXPECT_TRUE(PuzzleProgressSaver::SetPuzzleProgress("B", 6, 10, 1));
        Restart();
        EXPECT_EQ(PuzzleProgressSaver::GetPuzzleIds(PuzzleFilter::All), std::vector<std::string>{"B"});
    }
}

// Records written at the same moment keep the file's order through a reload and the next save.
TEST_F(PuzzleProgressSaverTest, EqualTimesKeepTheFileOrderAcrossAReload) {
    std::string text = "{";
    // The names are neither in alphabetical nor in reverse order, so sorting by name either way
    // would fail the test.
    for (const char* id : {"zeta", "alpha", "mid"}) {
        if (text.size() > 1) text += ",";
        text += std::string("\"") + id + "\": {\"Id\": \"" + id +
                "\", \"ColumnCount\": 6, \"RowCount\": 6, \"Progress\": 50, \"PuzzleTimeSecs\": 1, "
                "\"LastUpdated\": \"2024-03-05T14:07:31+01:00\"}";
    }
    WriteFile(text + "}");
    Restart();
    using V = std::vector<std::string>;
    EXPECT_EQ(PuzzleProgressSaver::GetPuzzleIds(PuzzleFilter::All), (V{"zeta", "alpha", "mid"}));
    // Nothing has changed since the load, so this writes back the order just read.
    ASSERT_TRUE(PuzzleProgressSaver::Save());
    const std::string saved = FileText();
    EXPECT_LT(saved.find("\"zeta\""), saved.find("\"alpha\""));
    EXPECT_LT(saved.find("\"alpha\""), saved.find("\"mid\""));
}

// Found by fuzzing: a record whose "Id" differs from the name it is filed under was listed by
// one and looked up by the other, so the menu listed a puzzle that had no record.
TEST_F(PuzzleProgressSaverTest, ARecordIsKnownByTheNameItIsFiledUnder) {
    WriteFile(R"({"filed": {"Id": "other", "ColumnCount": 6, "RowCount": 6, "Progress": 50,
                 "PuzzleTimeSecs": 1, "LastUpdated": "2024-03-05T14:07:31+01:00"}})");
    Restart();
    platform::LogCapture log;
    EXPECT_EQ(PuzzleProgressSaver::GetPuzzleIds(PuzzleFilter::All), std::vector<std::string>{"filed"});
    const auto record = PuzzleProgressSaver::GetPuzzleProgressData("filed");
    ASSERT_TRUE(record);
    // The name it is filed under replaces the "Id" read from the file, and "other" finds no
    // record.
    EXPECT_EQ(record->Id, "filed");
    EXPECT_EQ(PuzzleProgressSaver::GetPuzzleProgress("other"), 0);
    EXPECT_TRUE(log.Contains("names itself \"other\""));
}

TEST_F(PuzzleProgressSaverTest, ABadRecordIsDroppedAndTheGoodOnesStayOnDisk) {
    PuzzleProgressSaver::SetPuzzleProgress("good", 6, 10, 1);
    std::string text = FileText();
    // The last brace closes the whole object, so the new member lands beside "good". Its Progress
    // is text where a number belongs.
    text.insert(text.rfind('}'), R"(, "broken": {"Id": "broken", "Progress": "lots"})");
    WriteFile(text);
    Restart();
    EXPECT_EQ(PuzzleProgressSaver::GetPuzzleIds(PuzzleFilter::All), std::vector<std::string>{"good"});
    EXPECT_TRUE(std::filesystem::exists(dataDir / "puzzle_progress.json.bad"));
    // The second restart shows that "good" is still in the progress file itself and not just in
    // the .bad copy.
    Restart();
    EXPECT_EQ(PuzzleProgressSaver::GetPuzzleIds(PuzzleFilter::All), std::vector<std::string>{"good"});
}

TEST_F(PuzzleProgressSaverTest, UnreadableFileIsNeverOverwritten) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    PuzzleProgressSaver::SetPuzzleProgress("old", 6, 10, 1);
    const std::string before = FileText();
    const auto file = dataDir / PuzzleProgressSaver::kFileName;
    // With the records forgotten, the next write has to read the file before it can merge into it,
    // and that read is what fails.
    Restart();
    std::filesystem::permissions(file, std::filesystem::perms::none);
    EXPECT_FALSE(PuzzleProgressSaver::SetPuzzleProgress("new", 6, 20, 1));
    // The rights must come back before FileText, which would otherwise read nothing.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(FileText(), before);
    // Once it reads again, both the old record and the one made meanwhile are kept.
    EXPECT_TRUE(PuzzleProgressSaver::SetPuzzleProgress("other", 6, 30, 1));
    // Newest first, with "new" kept in memory since its failed save.
    EXPECT_EQ(PuzzleProgressSaver::GetPuzzleIds(PuzzleFilter::All), (std::vector<std::string>{"other", "new", "old"}));
}

} // namespace
} // namespace pellamo::testing
