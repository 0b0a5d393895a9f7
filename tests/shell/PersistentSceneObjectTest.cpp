// Objects kept across scene switches: the first of an id stays, later copies remove themselves.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "shell/PersistentSceneObject.h"
#include "support/TestWorld.h"

namespace {

// The path is A, B, A. The second visit to A builds both objects again while the first pair is
// still kept, so each id meets a duplicate.
TEST(PersistentSceneObjectTest, EnteringASceneTwiceKeepsOnlyTheFirstObject) {
    TestWorld world;
    // Numbers the builds, so the name tells which visit made a node: Music 1 or Music 2.
    int built = 0;
    world.scenes().Register("A", [&built](platform::Scene& scene) {
        auto& node = scene.CreateRoot("Music " + std::to_string(++built));
        node.AddComponent<pellamo::PersistentSceneObject>().objectId = "music";
        scene.CreateRoot("Other").AddComponent<pellamo::PersistentSceneObject>().objectId = "sounds";
    });
    world.scenes().Register("B", [](platform::Scene& scene) { scene.CreateRoot("B Root"); });
    world.scenes().LoadSceneImmediate("A");
    world.RunFrames(2);
    world.scenes().LoadScene("B");
    world.RunFrames(2);
    world.scenes().LoadScene("A");
    world.RunFrames(3);

    // Comparing the whole list also catches a second "Other", whose name is the same in each
    // build.
    std::vector<std::string> kept;
    for (const auto& root : world.scenes().PersistentScene().roots()) kept.push_back(root->name());
    EXPECT_EQ(kept, (std::vector<std::string>{"Music 1", "Other"}));
    EXPECT_EQ(world.scenes().ActiveScene().FindRoot("Music 2"), nullptr);
    EXPECT_EQ(pellamo::PersistentSceneObject::KeptCount(), 2);
}

} // namespace
