// The merges of the account's small documents: progress records with their deletions, best
// times and stars, the streak by its dates, and the photo list with its deletions.

#include <gtest/gtest.h>

#include "sync/RecordMerge.h"

namespace synctest {
namespace {

using nlohmann::json;
using pellamo::RecordMerge;

json Record(const std::string& id, int n, int progress, int secs, const std::string& stamp) {
    return json{{"Id", id},
                {"ColumnCount", n},
                {"RowCount", n},
                {"Progress", progress},
                {"PuzzleTimeSecs", secs},
                {"LastUpdated", stamp}};
}

json Progress(json records, json deleted = json::object()) {
    return json{{"records", std::move(records)}, {"deleted", std::move(deleted)}};
}

TEST(RecordMergeTest, ProgressKeepsTheMostOfOneSizeAndTheLaterOfTwoSizes) {
    const json a = Progress({{"p", Record("p", 6, 40, 300, "2027-01-02T10:00:00+01:00")},
                             {"q", Record("q", 6, 10, 50, "2027-01-02T09:00:00Z")}});
    const json b = Progress({{"p", Record("p", 6, 30, 500, "2027-01-02T09:30:00Z")}, // 10:30 in a's zone
                             {"q", Record("q", 8, 5, 20, "2027-01-02T09:00:01Z")}});
    for (const auto& m : {RecordMerge::MergeProgress(a, b), RecordMerge::MergeProgress(b, a)}) {
        EXPECT_EQ(m["records"]["p"]["Progress"], 40);
        EXPECT_EQ(m["records"]["p"]["PuzzleTimeSecs"], 500);
        EXPECT_EQ(RecordMerge::StampMs(m["records"]["p"]), RecordMerge::StampMs(b["records"]["p"]));
        EXPECT_EQ(m["records"]["q"]["ColumnCount"], 8); // the later size
    }
}

TEST(RecordMergeTest, ADeletionRemovesEveryRecordStampedBeforeIt) {
    const json played = Progress({{"p", Record("p", 6, 40, 300, "2027-01-02T10:00:00Z")}});
    const int64_t stamp = RecordMerge::StampMs(played["records"]["p"]);
    const json deletedAfter = Progress(json::object(), {{"p", stamp + 1}});
    const json deletedBefore = Progress(json::object(), {{"p", stamp - 1}});
    for (const auto& m :
         {RecordMerge::MergeProgress(played, deletedAfter), RecordMerge::MergeProgress(deletedAfter, played)}) {
        EXPECT_FALSE(m["records"].contains("p"));
        EXPECT_EQ(m["deleted"]["p"], stamp + 1); // kept, so a third copy cannot bring it back
    }
    // A puzzle begun again after its reset is a new record.
    EXPECT_TRUE(RecordMerge::MergeProgress(played, deletedBefore)["records"].contains("p"));
    // Junk on either side reads as no record.
    EXPECT_TRUE(RecordMerge::MergeProgress(json::array(), played)["records"].contains("p"));
    EXPECT_FALSE(RecordMerge::MergeProgress(Progress({{"p", {{"Id", 3}}}}), json())["records"].contains("p"));
}

TEST(RecordMergeTest, BestKeepsTheMostStarsAndTheShortestTimeOfEachSize) {
    const json a = {{"p", {{"Stars", 1}, {"BestSecs", {{"6", 100}}}}},
                    {"q", {{"Stars", 2}, {"BestSecs", json::object()}}}};
    const json b = {{"p", {{"Stars", 2}, {"BestSecs", {{"6", 140}, {"12", 900}}}}}, {"r", "junk"}};
    const json m = RecordMerge::MergeBest(a, b);
    EXPECT_EQ(m["p"]["Stars"], 2);
    EXPECT_EQ(m["p"]["BestSecs"]["6"], 100);
    EXPECT_EQ(m["p"]["BestSecs"]["12"], 900);
    EXPECT_EQ(m["q"]["Stars"], 2);
    EXPECT_FALSE(m.contains("r"));
    EXPECT_EQ(RecordMerge::MergeBest(b, a), m);
}

TEST(RecordMergeTest, StreakJoinsRunsThatMeetByTheirDates) {
    struct Case {
        int aStreak, aLast, bStreak, bLast, streak, last;
    };
    const Case cases[] = {
        {3, 10, 3, 10, 3, 10}, // the same run on both
        {2, 10, 1, 11, 3, 11}, // days 9-10 and 11 touch
        {5, 10, 2, 12, 7, 12}, // 6-10 and 11-12
        {5, 10, 1, 8, 5, 10},  // one run inside the other
        {2, 5, 1, 9, 1, 9},    // a gap of days: the later run counts
        {0, 0, 4, 9, 4, 9},    // nothing on one side
    };
    for (const Case& c : cases) {
        const json a = {{"streak", c.aStreak}, {"lastDay", c.aLast}};
        const json b = {{"streak", c.bStreak}, {"lastDay", c.bLast}};
        for (const auto& m : {RecordMerge::MergeStreak(a, b), RecordMerge::MergeStreak(b, a)}) {
            EXPECT_EQ(m["streak"], c.streak) << a << " " << b;
            EXPECT_EQ(m["lastDay"], c.last) << a << " " << b;
        }
    }
}

TEST(RecordMergeTest, PhotosOfBothLessTheDeletedOnes) {
    const json a = {{"photos", {{{"id", "x"}, {"name", "Cat"}}, {{"id", "y"}, {"name", "Dog"}}}},
                    {"deleted", json::array()}};
    const json b = {{"photos", {{{"id", "z"}, {"name", 5}}}}, {"deleted", {"y"}}};
    const json m = RecordMerge::MergePhotos(a, b);
    ASSERT_EQ(m["photos"].size(), 2u);
    EXPECT_EQ(m["photos"][0]["id"], "x");
    EXPECT_EQ(m["photos"][1]["id"], "z");
    EXPECT_EQ(m["photos"][1]["name"], "");
    EXPECT_EQ(RecordMerge::DeletedPhotos(m), std::set<std::string>{"y"});
    // A device that never heard of the deletion cannot bring the photo back.
    EXPECT_EQ(RecordMerge::MergePhotos(a, m)["photos"].size(), 2u);
}

} // namespace
} // namespace synctest
