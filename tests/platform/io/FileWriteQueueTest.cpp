#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/MainThread.h"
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

// A queued builder makes its bytes on the writer thread, not the caller's; a newer version of
// the file, built or plain, takes its place while it waits; one made now is built at once.
TEST_F(FileWriteQueueTest, BuiltWritesAreMadeByTheWriterNewestWins) {
    const std::string path = folder.File("built.json");
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> builtOnCaller{false};
    std::atomic<int> builds{0};
    auto builder = [&](std::string text) {
        return [&, text] {
            ++builds;
            if (std::this_thread::get_id() == caller) builtOnCaller = true;
            return text;
        };
    };
    FileWriteQueue::HoldForTests(true);
    FileWriteQueue::QueueBuilt(path, builder("first"));
    FileWriteQueue::QueueBuilt(path, builder("second"));
    EXPECT_EQ(builds, 0) << "queueing must not build";
    EXPECT_EQ(FileWriteQueue::PendingCount(), 1);
    FileWriteQueue::HoldForTests(false);
    EXPECT_TRUE(FileWriteQueue::Flush());
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(builtOnCaller);
    EXPECT_EQ(FileIO::ReadAll(path), std::optional<std::string>("second"));

    EXPECT_TRUE(FileWriteQueue::WriteBuilt(WriteMode::Now, path, builder("now")));
    EXPECT_TRUE(builtOnCaller);
    EXPECT_EQ(FileIO::ReadAll(path), std::optional<std::string>("now"));
}

// A builder that throws is logged, the file it would have replaced stays, and the flush says so.
TEST_F(FileWriteQueueTest, ThrowingBuilderKeepsTheOldFile) {
    const std::string path = folder.File("keep.json");
    ASSERT_TRUE(FileWriteQueue::Write(WriteMode::Now, path, "old"));
    EXPECT_TRUE(FileWriteQueue::WriteBuilt(WriteMode::Queued, path,
                                           []() -> std::string { throw std::runtime_error("no snapshot"); }));
    EXPECT_FALSE(FileWriteQueue::Flush());
    EXPECT_TRUE(log.Contains("FileWriteQueue: could not build"));
    EXPECT_EQ(FileIO::ReadAll(path), std::optional<std::string>("old"));
}

// Whoever waits for a queued write hears its outcome once, on the main thread and only when
// that thread drains its queue; one replaced while waiting hears the outcome of the newer bytes.
TEST_F(FileWriteQueueTest, QueuedWritesTellTheirOutcomeOnTheMainThread) {
    const std::string good = folder.File("good.json");
    const std::string blocked = folder.File("blocked.json");
    std::filesystem::create_directory(blocked);
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::pair<std::string, bool>> heard;
    bool offMain = false;
    auto listen = [&](std::string name) {
        return [&, name](bool written) {
            offMain = offMain || std::this_thread::get_id() != main;
            heard.emplace_back(name, written);
        };
    };
    auto bytes = [](std::string text) { return [text] { return text; }; };
    platform::MainThread::Drain();
    FileWriteQueue::HoldForTests(true);
    FileWriteQueue::WriteBuilt(WriteMode::Queued, good, bytes("one"), listen("good 1"));
    FileWriteQueue::WriteBuilt(WriteMode::Queued, blocked, bytes("x"), listen("blocked"));
    FileWriteQueue::WriteBuilt(WriteMode::Queued, good, bytes("two"), listen("good 2"));
    FileWriteQueue::HoldForTests(false);
    FileWriteQueue::Flush();
    EXPECT_TRUE(heard.empty()) << "told before the main thread drained its queue";
    platform::MainThread::Drain();
    const std::vector<std::pair<std::string, bool>> expected{{"good 1", true}, {"good 2", true}, {"blocked", false}};
    EXPECT_EQ(heard, expected);
    EXPECT_FALSE(offMain);

    heard.clear();
    EXPECT_FALSE(FileWriteQueue::WriteBuilt(WriteMode::Now, blocked, bytes("y"), listen("now")));
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{{"now", false}})) << "a write made now answers at once";
}
