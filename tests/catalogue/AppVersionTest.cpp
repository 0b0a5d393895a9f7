/*
 * Checks how a version code becomes dotted text, and how the list of versions that have run is
 * kept in the preferences. InitAppVersionHistory reads that list, puts the current code in front
 * if it is absent, and settles whether the run is a new install, an update or a regular one. The
 * history tests therefore prepare the stored list first, then call it, and use Restart to get a
 * second start.
 */
#include <gtest/gtest.h>

#include "catalogue/AppVersion.h"
#include "catalogue/AppVersionHistory.h"
#include "platform/io/Prefs.h"
#include "platform/io/TempDataFolder.h"

using pellamo::AppVersion;
using pellamo::AppVersionHistory;
using platform::Prefs;

namespace {

TEST(AppVersionTest, CodesBecomeDottedText) {
    const std::pair<int, const char*> cases[] = {
        {471, "4.7.1"}, {460, "4.6"}, {400, "4.0"}, {1005, "10.0.5"}, {9, "0.0.9"}};
    for (const auto& [code, text] : cases) EXPECT_EQ(AppVersion::VersionCodeToVString(code), text);
    EXPECT_EQ(AppVersion::Version(), "4.7.1");
    EXPECT_EQ(AppVersion::VersionPlatform(), "4.7.1 GP");
}

class AppVersionHistoryTest : public testio::DataFolderTest {};

TEST_F(AppVersionHistoryTest, FirstRunStoresThisVersion) {
    AppVersionHistory::InitAppVersionHistory();
    EXPECT_EQ(AppVersionHistory::AppVersions(), "471");
    EXPECT_EQ(AppVersionHistory::RunKind(), "New Install");
    // On the second start 471 is already listed, so the run counts as regular and the list does
    // not grow.
    Restart();
    EXPECT_EQ(Prefs::GetString("AppVersionList"), "471");
    AppVersionHistory::InitAppVersionHistory();
    EXPECT_EQ(AppVersionHistory::RunKind(), "Regular");
}

TEST_F(AppVersionHistoryTest, UpdateAddsThisVersionInFrontOnce) {
    Prefs::SetString("AppVersionList", "460");
    AppVersionHistory::InitAppVersionHistory();
    AppVersionHistory::InitAppVersionHistory(); // once per process
    EXPECT_EQ(AppVersionHistory::AppVersions(), "471,460");
    EXPECT_EQ(AppVersionHistory::RunKind(), "Update");

    Restart();
    AppVersionHistory::InitAppVersionHistory();
    EXPECT_EQ(Prefs::GetString("AppVersionList"), "471,460");
    EXPECT_FALSE(AppVersionHistory::IsAppUpdated());
    EXPECT_EQ(AppVersionHistory::RunKind(), "Regular");
}

TEST_F(AppVersionHistoryTest, MalformedEntriesAreLoggedAndDropped) {
    Prefs::SetString("AppVersionList", "471, 460 ,x");
    AppVersionHistory::InitAppVersionHistory();
    EXPECT_EQ(AppVersionHistory::AppVersionCodeList(), (std::vector<int>{471, 460}));
    EXPECT_TRUE(log.Contains("InitAppVersionHistory(), invalid sver: x"));
    EXPECT_EQ(Prefs::GetString("AppVersionList"), "471, 460 ,x"); // 471 present: not rewritten

    Restart();
    // Of these entries 460 and "+450" survive, the latter as 450. The long number does not fit a
    // 32-bit int and is dropped like "4a0".
    Prefs::SetString("AppVersionList", "460,4a0,, ,99999999999,+450");
    AppVersionHistory::InitAppVersionHistory();
    // Adding 471 rewrites the list, which also clears the malformed entries from the store.
    EXPECT_EQ(Prefs::GetString("AppVersionList"), "471,460,450");
    EXPECT_EQ(log.Count("invalid sver: "), 3);
    EXPECT_TRUE(AppVersionHistory::IsAppUpdated());
}

} // namespace
