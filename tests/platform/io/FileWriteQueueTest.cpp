#include <gtest/gtest.h>

#include <filesystem>

#include "platform/io/FileIO.h"
#include "platform/io/FileWriteQueue.h"
#include "platform/io/TempDataFolder.h"

using platform::FileIO;
using platform::FileWriteQueue;
using platform::WriteMode;

namespace {

class FileWriteQueueTest : public testio::DataFolderTest {
protected:
    void TearDown() override {
        FileWriteQueue::HoldForTests(false);
        FileWriteQueue::Flush();
    }
};

// While the writer is held nothing reaches the disk, yet queueing returns; a newer version of a
// waiting file takes the older one's place, and the flush puts every file down whole.
TEST_F(FileWriteQueueTest, QueuedWritesLandOnFlushNewestWinsPerFile) {
    const std::string a = folder.File("a.json");
    const std::string b = folder.File("b.json");
    FileWriteQueue::HoldForTests(true);
    FileWriteQueue::Queue(a, "first");
    FileWriteQueue::Queue(b, "other");
    FileWriteQueue::Queue(a, "second");
    EXPECT_EQ(FileWriteQueue::PendingCount(), 2);
    EXPECT_FALSE(FileIO::Exists(a));
    FileWriteQueue::HoldForTests(false);
    EXPECT_TRUE(FileWriteQueue::Flush());
    EXPECT_EQ(FileWriteQueue::PendingCount(), 0);
    EXPECT_EQ(FileIO::ReadAll(a), std::optional<std::string>("second"));
    EXPECT_EQ(FileIO::ReadAll(b), std::optional<std::string>("other"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2) << "temporaries left";
}

// A write made now goes after the queued ones, so an older queued version never lands over it.
TEST_F(FileWriteQueueTest, WriteNowWaitsForTheQueueFirst) {
    const std::string path = folder.File("save.json");
    FileWriteQueue::Queue(path, "old");
    EXPECT_TRUE(FileWriteQueue::Write(WriteMode::Now, path, "new"));
    EXPECT_TRUE(FileWriteQueue::Flush());
    EXPECT_EQ(FileIO::ReadAll(path), std::optional<std::string>("new"));
}

// A queued write that fails is logged by the writer and reported by the next flush only.
TEST_F(FileWriteQueueTest, FailedQueuedWriteIsReportedByTheFlush) {
    const std::string blocked = folder.File("blocked.json");
    std::filesystem::create_directory(blocked);
    EXPECT_TRUE(FileWriteQueue::Write(WriteMode::Queued, blocked, "x"));
    EXPECT_FALSE(FileWriteQueue::Flush());
    EXPECT_TRUE(log.Contains("FileIO: write refused"));
    EXPECT_TRUE(FileWriteQueue::Flush());
}

} // namespace
