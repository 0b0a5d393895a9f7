/*
 * Checks when scenes are swapped, what survives the swap and how requests are settled. SetUp
 * registers two scenes, each with one Probe, and loads Menu at once; later LoadScene calls only
 * leave a request, which is carried out at the end of the next frame run. Probes write to one
 * journal and the sceneLoaded handler to a second list, so both the order of hooks and the
 * completed loads can be compared.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/Scene.h"
#include "support/TestWorld.h"

using platform::Node;
using platform::Ref;

namespace {
class SceneManagerTest : public WorldTest {
protected:
    std::vector<std::string> journal;
    std::vector<std::string> loaded;
    platform::Subscription onLoaded;

    void SetUp() override {
        auto& sm = world.scenes();
        sm.Register("Menu",
                    [this](platform::Scene& s) { s.CreateRoot("MenuRoot").AddComponent<Probe>(journal, "menu"); });
        sm.Register("Play",
                    [this](platform::Scene& s) { s.CreateRoot("PlayRoot").AddComponent<Probe>(journal, "play"); });
        // Subscribed before the first load, so the list of loaded scenes begins with Menu.
        onLoaded = sm.sceneLoaded.Subscribe([this](const std::string& n) { loaded.push_back(n); });
        ASSERT_TRUE(sm.LoadSceneImmediate("Menu"));
        // Lets the menu's Start pass, so that it does not turn up in the journals of the tests.
        world.RunFrames(1);
        journal.clear();
    }
};
} // namespace

TEST_F(SceneManagerTest, LoadHappensAtTheEndOfTheFrameAndKeepsSurvivors) {
    auto& sm = world.scenes();
    Node& music = Node::CreateRoot("Music");
    music.AddComponent<Probe>(journal, "music");
    Node& kept = Node::CreateRoot("Holder").AddChild("KeptChild");
    kept.DontDestroyOnLoad(); // keeps its whole root
    music.DontDestroyOnLoad();
    Ref<Node> keptRef(kept);
    // Drops music's Awake and OnEnable; its Start is still due and opens the next journal.
    journal.clear();

    sm.LoadScene("Play");
    EXPECT_EQ(sm.ActiveSceneName(), "Menu"); // not yet
    world.RunFrames(1);
    EXPECT_EQ(sm.ActiveSceneName(), "Play");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Menu", "Play"}));
    EXPECT_TRUE(keptRef);
    EXPECT_TRUE(music.activeInHierarchy());
    kept.SetParent(nullptr); // a survivor lifted to the top stays among the survivors
    EXPECT_EQ(kept.scene(), &sm.PersistentScene());
    EXPECT_EQ(sm.ActiveScene().FindRoot("MenuRoot"), nullptr);
    // Old scene torn down after this frame's updates; the new one awakes at once, starts next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"music.Start", "menu.Update", "music.Update", "menu.LateUpdate",
                                                 "music.LateUpdate", "menu.OnDisable", "menu.OnDestroy", "play.Awake",
                                                 "play.OnEnable"}));
    journal.clear();
    world.RunFrames(1);
    // The active scene's nodes run before the survivors, although music is older than play.
    EXPECT_EQ(journal, (std::vector<std::string>{"play.Start", "play.Update", "music.Update", "play.LateUpdate",
                                                 "music.LateUpdate"}));
}

TEST_F(SceneManagerTest, TeardownRunsCallbacksOfTheOldScene) {
    world.scenes().LoadScene("Play");
    world.RunFrames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "menu.OnDisable"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "menu.OnDestroy"), 1);
}

TEST_F(SceneManagerTest, UnknownNamesAreRefusedAndTheSceneKept) {
    auto& sm = world.scenes();
    sm.LoadScene("Unknown");
    sm.LoadScene(7);
    world.RunFrames(1);
    EXPECT_TRUE(world.LogContains("LoadScene: unknown scene \"Unknown\""));
    EXPECT_TRUE(world.LogContains("LoadScene: no scene with build index 7"));
    EXPECT_EQ(sm.ActiveSceneName(), "Menu");
    EXPECT_NE(sm.ActiveScene().FindRoot("MenuRoot"), nullptr);

    sm.LoadScene(1);      // by build index: registration order
    sm.LoadScene("Menu"); // the last request of the frame wins
    world.RunFrames(1);
    EXPECT_EQ(sm.ActiveSceneName(), "Menu");
    // One load from SetUp and one from this frame; Play was requested but never loaded, and asking
    // for the active scene again does reload it.
    EXPECT_EQ(loaded.size(), 2u);
}

TEST_F(SceneManagerTest, ReloadingBuildsAFreshTreeAndShutdownTearsEverythingDown) {
    // Points into the first tree, so it tells a rebuilt scene from one that was kept under the
    // same name.
    Ref<Node> first(world.scenes().ActiveScene().FindRoot("MenuRoot"));
    world.scenes().LoadScene("Menu");
    world.RunFrames(1);
    EXPECT_FALSE(first);
    EXPECT_NE(world.scenes().ActiveScene().FindRoot("MenuRoot"), nullptr);

    // A new root belongs to the active scene, which is why FindRoot finds it there before it is
    // moved to the survivors.
    Node::CreateRoot("Kept").AddComponent<Probe>(journal, "kept");
    world.scenes().ActiveScene().FindRoot("Kept")->DontDestroyOnLoad();
    journal.clear();
    world.engine().Shutdown();
    // The active scene is torn down first, then the survivors.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"menu.OnDisable", "menu.OnDestroy", "kept.OnDisable", "kept.OnDestroy"}));
    EXPECT_EQ(world.scenes().ActiveSceneName(), "");
    EXPECT_TRUE(world.engine().Roots().empty());
}
