#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/io/FileIO.h"
#include "platform/io/Paths.h"
#include "platform/io/TempDataFolder.h"

using platform::FileIO;
using testio::ReadRaw;
using testio::WriteRaw;

namespace {

class FileIOTest : public testio::DataFolderTest {
protected:
    // Counts files and folders directly inside dir, without going deeper. A leftover temporary
    // file shows up as one entry too many.
    int EntriesIn(const std::string& dir) {
        int n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
        return n;
    }
};

TEST_F(FileIOTest, WriteReplacesWholeFileAndLeavesNoTemporaryFiles) {
    const std::string path = folder.File("save.json");
    ASSERT_TRUE(FileIO::WriteAll(path, "a long first version of the file"));
    // The second text is shorter on purpose: writing over the old bytes without cutting the file
    // would leave the end of the first version.
    ASSERT_TRUE(FileIO::WriteAll(path, "short"));
    EXPECT_EQ(FileIO::ReadAll(path), std::optional<std::string>("short"));
    EXPECT_EQ(EntriesIn(folder.Path()), 1);
    // The length is given because a plain literal would end at the zero byte, after 3 of the 7
    // bytes.
    ASSERT_TRUE(FileIO::WriteAll(path, std::string("bin\0ary", 7)));
    EXPECT_EQ(FileIO::ReadAll(path)->size(), 7u);
}

TEST_F(FileIOTest, FailedWriteKeepsThePreviousFile) {
    // A directory where the file should go: the rename cannot replace it.
    const std::string blocked = folder.File("blocked.json");
    std::filesystem::create_directory(blocked);
    EXPECT_FALSE(FileIO::WriteAll(blocked, "new"));
    EXPECT_TRUE(std::filesystem::is_directory(blocked));

    // A missing folder.
    EXPECT_FALSE(FileIO::WriteAll(folder.File("missing/x.json"), "new"));
    EXPECT_TRUE(log.Contains("FileIO: write failed: "));
}

TEST_F(FileIOTest, FailedWriteInReadOnlyFolderKeepsTheLastGoodFile) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions are not enforced for root";
    const std::string dir = folder.File("ro");
    const std::string path = dir + "/progress.json";
    // WriteRaw also creates the "ro" folder, so it has to run before write access is taken away.
    WriteRaw(path, "good");
    // Without write permission on the folder no file can be created in it or renamed into it,
    // although progress.json itself is still writable.
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
    EXPECT_FALSE(FileIO::WriteAll(path, "new"));
    chmod(dir.c_str(), 0755);
    EXPECT_EQ(ReadRaw(path), "good");
    EXPECT_EQ(EntriesIn(dir), 1);
}

// Only a new or regular file is ever replaced: a pipe, a device or a link to nothing stays what it was.
TEST_F(FileIOTest, WriteRefusesTargetsThatAreNotRegularFiles) {
    const std::string fifo = folder.File("pipe.json");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = folder.File("link.json");
    // The link points at a file that does not exist. Following it would create elsewhere.json,
    // which is checked below.
    std::filesystem::create_symlink(folder.File("elsewhere.json"), link);
    for (const std::string& path : {fifo, link}) {
        EXPECT_FALSE(FileIO::WriteAll(path, "new")) << path;
        EXPECT_FALSE(FileIO::CanReplace(path)) << path;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_FALSE(std::filesystem::exists(folder.File("elsewhere.json")));
    EXPECT_EQ(EntriesIn(folder.Path()), 2); // no temporary left behind
    EXPECT_TRUE(log.Contains("FileIO: write refused: "));
}

// A data file may be a link (a dotfile manager's): one whose final target is a regular file in a
// folder of this user's is read and written through, the write renamed in beside the target and
// the link left as it is; any other link is neither read nor written, and says so.
TEST_F(FileIOTest, LinksAreReadAndWrittenThroughOnlyToARegularFileInTheUsersOwnFolder) {
    const std::string dotfiles = folder.File("dotfiles");
    WriteRaw(dotfiles + "/prefs.json", "theirs");
    const std::string link = folder.File("prefs.json");
    std::filesystem::create_symlink(dotfiles + "/prefs.json", link);
    const std::string chained = folder.File("chained.json");
    std::filesystem::create_symlink(link, chained);

    EXPECT_EQ(FileIO::ReadAll(link), std::optional<std::string>("theirs"));
    ASSERT_TRUE(FileIO::WriteAll(link, "ours"));
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link was replaced by a file";
    EXPECT_EQ(ReadRaw(dotfiles + "/prefs.json"), "ours");
    ASSERT_TRUE(FileIO::WriteAll(chained, "through two links"));
    EXPECT_EQ(ReadRaw(dotfiles + "/prefs.json"), "through two links");
    ASSERT_TRUE(FileIO::Append(link, ", appended"));
    EXPECT_EQ(FileIO::ReadAll(chained), std::optional<std::string>("through two links, appended"));
    EXPECT_EQ(EntriesIn(dotfiles), 1) << "a temporary was left beside the target";
    // A write through the link cut short by a kill leaves its temporary beside the target: the
    // next start's sweep clears exactly that one.
    WriteRaw(dotfiles + "/prefs.json.k3J9xQ", "half");
    WriteRaw(dotfiles + "/notes.json.k3J9xQ", "someone else's");
    EXPECT_EQ(FileIO::RemoveStaleTemporaries(folder.Path()), 1);
    EXPECT_FALSE(std::filesystem::exists(dotfiles + "/prefs.json.k3J9xQ"));
    EXPECT_TRUE(std::filesystem::exists(dotfiles + "/notes.json.k3J9xQ"));
    std::filesystem::remove(dotfiles + "/notes.json.k3J9xQ");

    // Refused: a link to a FIFO, to a folder, to nothing, and (where this user can hand a folder
    // to another) to a file in someone else's folder.
    const std::string fifo = folder.File("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::pair<std::string, std::string>> refused{
        {"to a FIFO", fifo}, {"to a folder", dotfiles}, {"to nothing", folder.File("gone.json")}};
    const std::string theirs = folder.File("theirs");
    WriteRaw(theirs + "/prefs.json", "not yours");
    if (geteuid() == 0 && chown(theirs.c_str(), 65534, 65534) == 0)
        refused.emplace_back("to another's folder", theirs + "/prefs.json");
    for (const auto& [what, target] : refused) {
        SCOPED_TRACE(what);
        const std::string path = folder.File("link " + what);
        std::filesystem::create_symlink(target, path);
        log.Clear();
        EXPECT_FALSE(FileIO::ReadAll(path));
        EXPECT_TRUE(log.Contains("FileIO: read refused: " + path));
        EXPECT_FALSE(FileIO::CanReplace(path));
        EXPECT_FALSE(FileIO::WriteAll(path, "new"));
        EXPECT_TRUE(log.Contains("FileIO: write refused: " + path));
        EXPECT_FALSE(FileIO::Append(path, "new"));
        EXPECT_TRUE(std::filesystem::is_symlink(path));
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_EQ(ReadRaw(theirs + "/prefs.json"), "not yours");
    EXPECT_FALSE(std::filesystem::exists(folder.File("gone.json")));
    // Shipped files are only read: any link to a regular file will do for them.
    EXPECT_EQ(FileIO::ReadAll(folder.File("link to another's folder"), FileIO::Links::Any).value_or(""),
              refused.size() == 4 ? "not yours" : "");
}

// A FIFO is never waited on: reading, writing and appending it fail at once and leave it be.
TEST_F(FileIOTest, AFifoIsRefusedWithoutWaitingForTheOtherEnd) {
    const std::string fifo = folder.File("analytics.jsonl");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(FileIO::ReadAll(fifo, FileIO::Links::Any));
    EXPECT_FALSE(FileIO::Append(fifo, "line\n"));
    EXPECT_FALSE(FileIO::WriteAll(fifo, "all"));
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    ASSERT_TRUE(FileIO::Append(folder.File("plain.jsonl"), "one\n"));
    ASSERT_TRUE(FileIO::Append(folder.File("plain.jsonl"), "two\n"));
    EXPECT_EQ(ReadRaw(folder.File("plain.jsonl")), "one\ntwo\n");
}

TEST_F(FileIOTest, ReadTellsMissingFromUnreadableAndBadCopiesMoveAside) {
    EXPECT_FALSE(FileIO::ReadAll(folder.File("none.json")));
    EXPECT_TRUE(log.Lines().empty()); // a missing file is the normal first run
    // A folder exists but cannot be read as a file, so unlike a missing file it is logged.
    EXPECT_FALSE(FileIO::ReadAll(folder.Path()));
    EXPECT_TRUE(log.Contains("FileIO: read failed: "));

    const std::string path = folder.File("broken.json");
    // An older bad copy must give way to the newer one.
    WriteRaw(path + ".bad", "older bad copy");
    WriteRaw(path, "{trunc");
    EXPECT_TRUE(FileIO::KeepBadCopy(path));
    EXPECT_FALSE(FileIO::Exists(path));
    EXPECT_EQ(ReadRaw(path + ".bad"), "{trunc");
    // The file has already been moved, so there is nothing left to keep.
    EXPECT_FALSE(FileIO::KeepBadCopy(path));
}

TEST_F(FileIOTest, RemoveSucceedsWhenTheFileIsGone) {
    const std::string path = folder.File("old.json");
    WriteRaw(path, "x");
    EXPECT_TRUE(FileIO::Remove(path));
    EXPECT_FALSE(FileIO::Exists(path));
    // What counts is that the file is absent afterwards, so a second removal succeeds too.
    EXPECT_TRUE(FileIO::Remove(path));
}

TEST_F(FileIOTest, PathsCombineAndCreateTheCacheFolder) {
    // Exactly one slash ends up at the joint, an empty side adds none, and a lone "/" stays the
    // root.
    EXPECT_EQ(platform::Paths::Combine("a/", "/b"), "a/b");
    EXPECT_EQ(platform::Paths::Combine("", "b"), "b");
    EXPECT_EQ(platform::Paths::Combine("a", ""), "a");
    EXPECT_EQ(platform::Paths::Combine("/", "b"), "/b");
    // Asking for the path also creates the folder.
    const std::string cache = platform::Paths::TemporaryCachePath();
    EXPECT_EQ(cache, folder.File("cache"));
    EXPECT_TRUE(std::filesystem::is_directory(cache));

    platform::ResetProcessState(); // no data folder at all: nothing is written anywhere
    EXPECT_EQ(platform::Paths::PersistentDataPath(), "");
    EXPECT_EQ(platform::Paths::TemporaryCachePath(), "");
}

} // namespace
