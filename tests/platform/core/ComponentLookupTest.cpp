// Finding components by type: exact types, base classes, interfaces beside Component, misses,
// components awaiting destruction, and the walk below a node that skips switched-off subtrees.

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "support/TestWorld.h"

using platform::Component;
using platform::Node;

namespace {

struct Shape : Component {};
struct Circle : Shape {};
struct Square final : Shape {};
struct Unrelated : Component {};
// Shares no base with Component, so a lookup for it has to cast across from the component to this
// interface.
struct Named {
    virtual ~Named() = default;
    virtual const char* Label() const { return "named"; }
};
// The interface comes first, so the cast to it moves the pointer.
struct Labelled : Named, Component {};

class ComponentLookupTest : public WorldTest {
protected:
    Node* root = nullptr;
    void SetUp() override {
        world.BuildScene([this](platform::Scene& scene) { root = &scene.CreateRoot("Root"); });
    }
};

} // namespace

TEST_F(ComponentLookupTest, FindsExactBaseAndInterfaceTypesAndMissesOthers) {
    Node& a = root->AddChild("A");
    // Added before Labelled, so the query for plain Component below returns it: the first match in
    // the order of adding wins.
    Circle& circle = a.AddComponent<Circle>();
    Labelled& labelled = a.AddComponent<Labelled>();
    Node& b = root->AddChild("B");
    Square& square = b.AddComponent<Square>();
    // Twice each: the first answer is worked out, the second read from the table.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(a.GetComponent<Circle>(), &circle);
        EXPECT_EQ(a.GetComponent<Shape>(), &circle);
        EXPECT_EQ(a.GetComponent<Component>(), &circle);
        EXPECT_EQ(a.GetComponent<Square>(), nullptr);
        EXPECT_EQ(a.GetComponent<Unrelated>(), nullptr);
        EXPECT_EQ(a.GetComponent<Labelled>(), &labelled);
        // Named and Component lie at different addresses inside Labelled. The cast makes the
        // comparison use the address of the Named part, which a remembered answer must reproduce
        // as well.
        EXPECT_EQ(a.GetComponent<Named>(), static_cast<Named*>(&labelled));
        EXPECT_STREQ(a.GetComponent<const Named>()->Label(), "named");
        // Asks b for types already asked of a: a stored answer must depend on the component's own
        // type as well as on the type sought.
        EXPECT_EQ(b.GetComponent<Shape>(), &square);
        EXPECT_EQ(b.GetComponent<Circle>(), nullptr);
        EXPECT_EQ(b.GetComponent<Named>(), nullptr);
    }
}

TEST_F(ComponentLookupTest, SkipsComponentsAwaitingDestruction) {
    Circle& first = root->AddComponent<Circle>();
    Square& second = root->AddComponent<Square>();
    EXPECT_EQ(root->GetComponent<Shape>(), &first);
    // No frame runs before the next lookups, so first is still awaiting destruction and must be
    // passed over at once. Shape then finds the Square, Circle nothing.
    Node::Destroy(&first);
    EXPECT_EQ(root->GetComponent<Shape>(), &second);
    EXPECT_EQ(root->GetComponent<Circle>(), nullptr);
}

TEST_F(ComponentLookupTest, ChildrenWalkInTreeOrderSkippingSwitchedOffSubtrees) {
    Node& a = root->AddChild("A");
    Node& off = a.AddChild("Off");
    Node& under = off.AddChild("Under");
    Node& b = root->AddChild("B");
    Circle& c1 = a.AddComponent<Circle>();
    Circle& c2 = under.AddComponent<Circle>();
    Square& s = b.AddComponent<Square>();
    // Under itself stays switched on, but its parent hides it: c2 is missing from the plain walk
    // and returns with true, between c1 and s.
    off.SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Shape>(), (std::vector<Shape*>{&c1, &s}));
    EXPECT_EQ(root->GetComponentsInChildren<Shape>(true), (std::vector<Shape*>{&c1, &c2, &s}));
    // A walk that starts at a switched-off node finds nothing either.
    EXPECT_TRUE(off.GetComponentsInChildren<Circle>().empty());
    EXPECT_EQ(under.GetComponentsInChildren<Circle>(true), (std::vector<Circle*>{&c2}));
    Node::Destroy(&b);
    EXPECT_EQ(root->GetComponentsInChildren<Shape>(), (std::vector<Shape*>{&c1}));
}

// The engine's active-node list is kept between frames; every change of the tree shows at once.
TEST_F(ComponentLookupTest, ActiveNodesFollowEveryChangeOfTheTree) {
    platform::Engine& engine = world.engine();
    const auto names = [&engine] {
        std::string out;
        for (Node* n : engine.ActiveNodes()) out += n->name() + " ";
        return out;
    };
    Node& a = root->AddChild("A");
    Node& b = root->AddChild("B");
    EXPECT_EQ(names(), "Root A B ");
    EXPECT_EQ(names(), "Root A B "); // unchanged: the same list
    Node& c = a.AddChild("C");
    // A child comes right after its parent and before the parent's next sibling, so C stands ahead
    // of B.
    EXPECT_EQ(names(), "Root A C B ");
    b.SetAsFirstSibling();
    EXPECT_EQ(names(), "Root B A C ");
    a.SetActive(false);
    EXPECT_EQ(names(), "Root B ");
    a.SetActive(true);
    c.SetParent(&b);
    EXPECT_EQ(names(), "Root B C A ");
    // Takes C along with it, and the list must show this before the next frame runs.
    Node::Destroy(&b);
    EXPECT_EQ(names(), "Root A ");
    world.RunFrames(1);
    EXPECT_EQ(names(), "Root A ");
}
