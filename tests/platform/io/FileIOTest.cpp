/*
 * Runs FileIO and Paths against real files in a fresh temporary folder per test. Where a test must
 * not depend on FileIO itself, files are prepared with WriteRaw and checked with ReadRaw. The
 * common rule is that a write either replaces the whole file or leaves what was there untouched,
 * with no temporary file left beside it. Messages are read from the fixture's log capture.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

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

// Only a new or regular file is ever replaced: a pipe, a device or a link stays what it was.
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
