/*
 * Runs a test world frame by frame and compares the exact list of hooks that Probe components
 * write into one shared journal. Tests add nodes under the root built in SetUp, change or destroy
 * them, often from inside a running Update, and then take the journal, which also empties it for
 * the next comparison. Together they pin down the order within a frame: input, Start, Update,
 * layout, LateUpdate, render and last the deletion of destroyed objects. Further tests cover
 * wiring before Awake, failing hooks, application hooks and Ref.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Probe.h"
#include "platform/core/Scene.h"
#include "support/TestWorld.h"

using platform::Node;
using platform::Ref;
using Journal = std::vector<std::string>;

namespace {
class LifecycleTest : public WorldTest {
protected:
    // Probes keep a reference to this very vector, so it has to be emptied in place and never
    // swapped for another object.
    Journal journal;
    Node* root = nullptr;

    void SetUp() override {
        world.BuildScene([this](platform::Scene& scene) { root = &scene.CreateRoot("Root"); });
    }
    // Moves the entries out and leaves an empty journal, so a later check sees only the hooks
    // called since this one.
    Journal Take() { return std::exchange(journal, {}); }
};
} // namespace

TEST_F(LifecycleTest, FrameOrderAcrossComponentsAndPhases) {
    Node& a = root->AddChild("A");
    Node& b = root->AddChild("B");
    b.AddComponent<Probe>(journal, "b");
    a.AddComponent<Probe>(journal, "a");
    // Awake and OnEnable run inside AddComponent, before any frame, so they follow creation order
    // and not tree order.
    EXPECT_EQ(Take(), (Journal{"b.Awake", "b.OnEnable", "a.Awake", "a.OnEnable"}));

    platform::Engine& engine = world.engine();
    // The phases are set in a different order from the one they run in, so the expected journal
    // cannot come from registration order.
    engine.SetLayoutPhase([this] { journal.push_back("layout"); });
    engine.SetRenderPhase([this] { journal.push_back("render"); });
    engine.SetInputPhase([this] { journal.push_back("input"); });
    world.RunFrames(2);
    // Tree order (A before B) even though B's component was created first.
    EXPECT_EQ(Take(),
              (Journal{"input", "a.Start", "b.Start", "a.Update", "b.Update", "layout", "a.LateUpdate", "b.LateUpdate",
                       "render", "input", "a.Update", "b.Update", "layout", "a.LateUpdate", "b.LateUpdate", "render"}));
}

TEST_F(LifecycleTest, CreatedDuringUpdateStartsNextFrame) {
    auto& parent = root->AddComponent<Probe>(journal, "p");
    bool spawned = false;
    // The flag limits spawning to one child; without it each later frame would add another and the
    // second journal would not match.
    parent.onUpdate = [&] {
        if (spawned) return;
        spawned = true;
        root->AddChild("Child").AddComponent<Probe>(journal, "c");
    };
    world.RunFrames(1);
    // The child awakes inside p.Update, at the moment of AddComponent, but gets no Start, Update
    // or LateUpdate in that frame.
    EXPECT_EQ(Take(),
              (Journal{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "c.Awake", "c.OnEnable", "p.LateUpdate"}));
    world.RunFrames(1);
    // c.Start precedes p.Update although the parent comes first in the tree, because pending
    // Starts run before the frame's Updates.
    EXPECT_EQ(Take(), (Journal{"c.Start", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyDetachesAtOnceAndDeletesAtEndOfFrame) {
    Node& victim = root->AddChild("Victim");
    Node& inner = victim.AddChild("Inner");
    inner.AddComponent<Probe>(journal, "inner");
    // Killer sits between Victim and Later: inner has already had its Update when the destruction
    // happens, and Later can observe the result in the same frame.
    Node& killer = root->AddChild("Killer");
    auto& k = killer.AddComponent<Probe>(journal, "k");
    auto& later = root->AddChild("Later").AddComponent<Probe>(journal, "later");
    Ref<Node> victimRef(victim);
    world.RunFrames(1);
    Take();

    k.onUpdate = [&] {
        Node::Destroy(&victim);
        // Detached now: no longer a child, not found, not active; but the object still exists.
        EXPECT_EQ(root->childCount(), 2);
        EXPECT_EQ(root->Find("Victim"), nullptr);
        EXPECT_FALSE(victim.activeInHierarchy());
        EXPECT_TRUE(victimRef);
        Node::Destroy(&victim); // a second request is ignored
    };
    // Three children less the detached Victim gives the 2 expected in the journal.
    later.onUpdate = [&] { journal.push_back("later saw " + std::to_string(root->childCount())); };
    world.RunFrames(1);
    // The destroyed subtree gets no Update/LateUpdate this frame; teardown comes last.
    EXPECT_EQ(Take(), (Journal{"inner.Update", "k.Update", "later.Update", "later saw 2", "k.LateUpdate",
                               "later.LateUpdate", "inner.OnDisable", "inner.OnDestroy"}));
    // Deletion happens within RunFrames, after LateUpdate, so the reference has turned false by
    // now.
    EXPECT_FALSE(victimRef);
}

TEST_F(LifecycleTest, DestroyingSiblingsMidWalkSkipsThemAndCreationIsSafe) {
    std::vector<Probe*> probes;
    for (int i = 0; i < 4; ++i)
        probes.push_back(&root->AddChild("N" + std::to_string(i)).AddComponent<Probe>(journal, std::to_string(i)));
    world.RunFrames(1);
    Take();
    // Node 1 removes a sibling the walk has not reached, then itself, and adds three children to
    // the list being walked. Node 2 must be skipped, node 3 still visited, and the new nodes left
    // for the next frame.
    probes[1]->onUpdate = [&] {
        Node::Destroy(&probes[2]->node());
        Node::Destroy(&probes[1]->node()); // itself, while its own Update runs
        for (int i = 0; i < 3; ++i) root->AddChild("new").AddComponent<Probe>(journal, "new");
    };
    world.RunFrames(1);
    Journal got = Take();
    // Teardown order of the two destroyed nodes is request order.
    ASSERT_GE(got.size(), 4u);
    // The last four entries are two hooks for each of two destroyed nodes; the size check above
    // keeps end() - 4 inside the vector.
    Journal teardown(got.end() - 4, got.end());
    got.resize(got.size() - 4);
    EXPECT_EQ(teardown, (Journal{"2.OnDisable", "2.OnDestroy", "1.OnDisable", "1.OnDestroy"}));
    EXPECT_EQ(got, (Journal{"0.Update", "1.Update", "new.Awake", "new.OnEnable", "new.Awake", "new.OnEnable",
                            "new.Awake", "new.OnEnable", "3.Update", "0.LateUpdate", "3.LateUpdate"}));
    // Four nodes, less two destroyed, plus three new ones.
    EXPECT_EQ(root->childCount(), 5);
}

TEST_F(LifecycleTest, InactiveNodeDefersAwakeUntilActivation) {
    Node& hidden = root->AddChild("Hidden");
    hidden.SetActive(false);
    // Deep is active itself; only its parent is not, and that alone holds back Awake.
    auto& p = hidden.AddChild("Deep").AddComponent<Probe>(journal, "p");
    world.RunFrames(2);
    EXPECT_TRUE(Take().empty());

    // Activation runs Awake and OnEnable at once, while Start waits for the next frame.
    hidden.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"p.Awake", "p.OnEnable"}));
    world.RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"p.Start", "p.Update", "p.LateUpdate"}));

    hidden.SetActive(false);
    EXPECT_EQ(Take(), (Journal{"p.OnDisable"}));
    EXPECT_FALSE(p.isActiveAndEnabled());
    world.RunFrames(1);
    EXPECT_TRUE(Take().empty());
    hidden.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"p.OnEnable"})); // Awake and Start run once only
}

TEST_F(LifecycleTest, EnabledSwitchAndDestroyingOneComponent) {
    auto& p = root->AddComponent<Probe>(journal, "p");
    auto& q = root->AddComponent<Probe>(journal, "q");
    world.RunFrames(1);
    Take();
    p.SetEnabled(false);
    world.RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"p.OnDisable", "q.Update", "q.LateUpdate"}));
    p.SetEnabled(true);
    EXPECT_EQ(Take(), (Journal{"p.OnEnable"}));

    Node::Destroy(&q);
    EXPECT_EQ(root->GetComponent<Probe>(), &p);
    world.RunFrames(1);
    // q is out of the running as soon as it is destroyed, so it gets no Update, and its teardown
    // follows p's LateUpdate.
    EXPECT_EQ(Take(), (Journal{"p.Update", "p.LateUpdate", "q.OnDisable", "q.OnDestroy"}));
    EXPECT_EQ(root->components().size(), 1u);
}

TEST_F(LifecycleTest, SceneBuilderWiresFieldsBeforeAwake) {
    struct Wired : platform::Component {
        Ref<Node> target;
        // Starts false, so the test also fails if Awake never runs.
        bool sawTarget = false;
        void Awake() override { sawTarget = static_cast<bool>(target); }
    };
    Wired* wired = nullptr;
    world.BuildScene(
        [&](platform::Scene& scene) {
            Node& a = scene.CreateRoot("A");
            wired = &a.AddComponent<Wired>();
            // The field is set after AddComponent returns, so this works only if Awake is held
            // back until the builder has finished.
            wired->target = &scene.CreateRoot("B"); // created after the component
        },
        "Wired");
    EXPECT_TRUE(wired->sawTarget);
}

TEST_F(LifecycleTest, FailingUpdateIsLoggedAndOthersKeepRunning) {
    auto& bad = root->AddChild("Bad").AddComponent<Probe>(journal, "bad");
    root->AddChild("Good").AddComponent<Probe>(journal, "good");
    // Bad comes before Good in the tree, so Good is updated only if the exception is caught for
    // each component separately.
    bad.onUpdate = [] { throw std::runtime_error("boom"); };
    world.RunFrames(1);
    EXPECT_TRUE(world.LogContains("Update failed in Probe on Bad: boom"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "good.Update"), 1);
}

TEST_F(LifecycleTest, ApplicationHooksReachActiveNodesOnly) {
    struct Listener : platform::Component {
        std::vector<std::string>* out = nullptr;
        void OnApplicationPause(bool p) override { out->push_back(p ? "pause" : "resume"); }
        void OnApplicationFocus(bool f) override { out->push_back(f ? "focus" : "blur"); }
        void OnApplicationQuit() override { out->push_back("quit"); }
    };
    root->AddChild("On").AddComponent<Listener>().out = &journal;
    Node& off = root->AddChild("Off");
    off.AddComponent<Listener>().out = &journal;
    off.SetActive(false);
    world.engine().SendApplicationPause(true);
    world.engine().SendApplicationPause(false);
    world.engine().SendApplicationFocus(true);
    world.engine().SendApplicationQuit();
    // Both listeners write to the same journal, so a call reaching the inactive node would show up
    // as a doubled entry.
    EXPECT_EQ(Take(), (Journal{"pause", "resume", "focus", "quit"}));
}

TEST_F(LifecycleTest, RefsTestFalseOnceTargetIsGone) {
    Node& n = root->AddChild("N");
    auto& p = n.AddComponent<Probe>(journal, "p");
    Ref<Node> node(n);
    Ref<Probe> probe(p);
    // A Ref to a derived type converts to one of its base, still compares equal, and As leads back
    // to the same object.
    Ref<platform::Component> base = probe;
    EXPECT_TRUE(base == probe);
    EXPECT_EQ(base.As<Probe>().Get(), &p);
    EXPECT_EQ(Ref<Node>().Get(), nullptr);
    Node::Destroy(&n);
    EXPECT_TRUE(node && probe); // alive until the frame's destruction step
    world.RunFrames(1);
    EXPECT_FALSE(node);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(base);
    EXPECT_TRUE(node == nullptr);
}
