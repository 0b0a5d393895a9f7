#include <gtest/gtest.h>

#include "catalogue/AppVersionHistory.h"
#include "catalogue/DaysFromInstall.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/io/Prefs.h"
#include "platform/io/WallClock.h"
#include "support/TestWorld.h"

// The first scene carries both components; building it must record this run.
TEST(RunCountersComponentTest, FirstSceneRecordsTheVersionAndTheRunDay) {
    TestWorld world;
    platform::WallClock::SetForTests({2026, 12, 23, 23, 59, 0});
    world.BuildScene(
        [](platform::Scene& scene) {
            platform::Node& root = scene.CreateRoot("Root");
            root.AddComponent<pellamo::AppVersionHistory>();
            root.AddComponent<pellamo::DaysFromInstall>();
        },
        "First");
    EXPECT_TRUE(pellamo::AppVersionHistory::IsNewInstall()); // built at creation, before any frame
    EXPECT_EQ(platform::Prefs::GetInt("RDCNT", -1), -1);     // the run day is counted on the first frame
    world.RunFrames(1);
    EXPECT_FALSE(platform::Prefs::GetString("AppVersionList").empty());
    EXPECT_EQ(platform::Prefs::GetInt("RDCNT", -1), 1);
}
