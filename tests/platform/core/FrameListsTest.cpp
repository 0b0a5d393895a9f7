// The frame loop walks only the components with work to do; these check that components switched
// on, off, added, removed or given a sequence in the middle of a frame are still called in the
// frames and the tree order a walk over every component gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Probe.h"
#include "platform/core/Scene.h"
#include "support/TestWorld.h"

using platform::Node;
using Journal = std::vector<std::string>;

namespace {
// No hooks of its own: the loop may drop it from every list.
class Inert : public platform::Component {};

// Notes its size notifications.
class SizeProbe : public platform::Component {
public:
    explicit SizeProbe(Journal& journal) : journal_(journal) {}
    void OnRectTransformDimensionsChange() override { journal_.push_back(name() + ".Size"); }

private:
    Journal& journal_;
};

class FrameListsTest : public WorldTest {
protected:
    Journal journal;
    Node* root = nullptr;

    void SetUp() override {
        world.BuildScene([this](platform::Scene& scene) { root = &scene.CreateRoot("Root"); });
    }
    // The Update, Start and sequence entries of one frame.
    Journal Frame() {
        journal.clear();
        world.RunFrames(1);
        Journal kept;
        for (const auto& e : journal)
            if (e.ends_with(".Update") || e.ends_with(".Start") || e.ends_with(".Size") || e.starts_with("seq "))
                kept.push_back(e);
        return kept;
    }
};
} // namespace

TEST_F(FrameListsTest, ComponentsChangedMidFrameAreUpdatedInTheRightFramesAndOrder) {
    Node& a = root->AddChild("A");
    Node& b = root->AddChild("B");
    Node& c = root->AddChild("C");
    Node& e = root->AddChild("E");
    for (Node* n : {&a, &b, &c, &e}) n->AddComponent<Inert>();
    auto& pa = a.AddComponent<Probe>(journal, "a");
    auto& pb = b.AddComponent<Probe>(journal, "b");
    auto& pc = c.AddComponent<Probe>(journal, "c");
    auto& pe = e.AddComponent<Probe>(journal, "e");
    pe.SetEnabled(false);
    EXPECT_EQ(Frame(), (Journal{"a.Start", "b.Start", "c.Start", "a.Update", "b.Update", "c.Update"}));
    EXPECT_EQ(Frame(), (Journal{"a.Update", "b.Update", "c.Update"}));

    int frame = 0;
    pa.onUpdate = [&] {
        ++frame;
        if (frame == 1) {
            c.AddComponent<Probe>(journal, "d"); // starts next frame, after c's own probe
            Node::Destroy(&pb);
            pc.SetEnabled(false);
            pe.SetEnabled(true); // not started yet: it starts next frame
        } else if (frame == 2) {
            pc.SetEnabled(true); // later in the walk: updated this frame
            e.SetActive(false);
        } else if (frame == 3) {
            e.SetActive(true); // was off when the walk began: updated from next frame
        }
    };
    EXPECT_EQ(Frame(), (Journal{"a.Update"}));
    EXPECT_EQ(Frame(), (Journal{"d.Start", "e.Start", "a.Update", "c.Update", "d.Update"}));
    EXPECT_EQ(Frame(), (Journal{"a.Update", "c.Update", "d.Update"}));
    EXPECT_EQ(Frame(), (Journal{"a.Update", "c.Update", "d.Update", "e.Update"}));
}

TEST_F(FrameListsTest, SequencesResumeInTreeOrderWhateverOrderTheyStartedIn) {
    Node& a = root->AddChild("A");
    Node& b = root->AddChild("B");
    Node& c = root->AddChild("C");
    auto& pa = a.AddComponent<Probe>(journal, "a");
    auto& ib = b.AddComponent<Inert>();
    auto& ic = c.AddComponent<Inert>();
    world.RunFrames(3); // every Inert has shown it has no Update
    auto note = [&](std::string what) { return [&journal = journal, what] { journal.push_back("seq " + what); }; };
    bool once = true;
    pa.onUpdate = [&] {
        if (!std::exchange(once, false)) return;
        ic.Invoke(note("c"), 0.0);
        ib.Invoke(note("b"), 0.0);
        // A sequence started from inside the sequence step waits for the next frame.
        ib.Invoke(
            [&] {
                ic.Invoke(note("c again"), 0.0);
                pa.Invoke(note("a"), 0.0);
            },
            0.0);
    };
    EXPECT_EQ(Frame(), (Journal{"a.Update"}));
    EXPECT_EQ(Frame(), (Journal{"a.Update", "seq b", "seq c"}));
    EXPECT_EQ(Frame(), (Journal{"a.Update", "seq a", "seq c again"}));
    EXPECT_EQ(Frame(), (Journal{"a.Update"}));
    EXPECT_EQ(ib.RunningSequenceCount() + ic.RunningSequenceCount() + pa.RunningSequenceCount(), 0);
}

TEST_F(FrameListsTest, SizeChangesAreNotifiedOnceAndOnlyWhenTheyHappen) {
    Node& a = root->AddChild("A");
    Node& b = root->AddChild("B");
    a.AddComponent<SizeProbe>(journal);
    b.AddComponent<SizeProbe>(journal);
    a.SetSizeDelta({10, 10});
    b.SetSizeDelta({20, 20});
    EXPECT_EQ(Frame(), (Journal{"A.Size", "B.Size"}));
    EXPECT_EQ(Frame(), Journal{});
    b.SetSizeDelta({30, 20});
    EXPECT_EQ(Frame(), (Journal{"B.Size"}));
    b.SetActive(false);
    b.SetSizeDelta({40, 20}); // seen when it is back
    EXPECT_EQ(Frame(), Journal{});
    b.SetActive(true);
    EXPECT_EQ(Frame(), (Journal{"B.Size"}));
    EXPECT_EQ(Frame(), Journal{});
}
