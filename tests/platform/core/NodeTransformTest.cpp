/*
 * Checks how a node's anchors, pivot, size, scale and rotation turn into rectangles, corners and
 * positions, and how these react to a new parent. SetUp builds a 1000 x 2000 root whose local
 * coordinates equal world coordinates, so expected values can be worked out by hand from the
 * child's settings. Other tests cover sibling order, path lookup, conversion to screen coordinates
 * and the report of size changes, which comes out of the frame's layout step.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "support/TestWorld.h"

using platform::Node;
using platform::Vector2;
using platform::Vector3;

namespace {
// Float values near 1000 are about 6e-5 apart, so this leaves room for the error of several
// chained transforms.
constexpr float kEps = 1e-3f;

// The do/while makes the macro a single statement, so it can be the body of a for without braces,
// and the copies evaluate each argument once.
#define EXPECT_VEC2_NEAR(a, b)                                                                                         \
    do {                                                                                                               \
        const Vector2 va = (a), vb = (b);                                                                              \
        EXPECT_NEAR(va.x, vb.x, kEps) << #a;                                                                           \
        EXPECT_NEAR(va.y, vb.y, kEps) << #a;                                                                           \
    } while (0)

class NodeTransformTest : public WorldTest {
protected:
    Node* root = nullptr;
    void SetUp() override {
        world.BuildScene([this](platform::Scene& scene) {
            root = &scene.CreateRoot("Canvas");
            root->SetPivot({0, 0});
            root->SetSizeDelta({1000, 2000}); // world = root local: origin bottom-left
        });
    }
};
} // namespace

TEST_F(NodeTransformTest, AnchorsPivotAndSizeGiveTheRect) {
    Node& panel = root->AddChild("Panel");
    panel.SetAnchorMin({0, 0});
    panel.SetAnchorMax({1, 0.5f});
    panel.SetSizeDelta({-100, 20}); // 50 px inset on each side, 20 taller than half the parent
    panel.SetPivot({0.25f, 1});
    panel.SetAnchoredPosition({10, -5});
    // The size is the anchor span plus the size delta: 1000 * 1 - 100 = 900 and 2000 * 0.5 + 20 =
    // 1020. The origin is the pivot, so the minimum is -0.25 * 900 = -225 and -1 * 1020.
    const platform::Rect r = panel.rect();
    EXPECT_FLOAT_EQ(r.width, 900);
    EXPECT_FLOAT_EQ(r.height, 1020);
    EXPECT_FLOAT_EQ(r.x, -225);
    EXPECT_FLOAT_EQ(r.y, -1020);
    // Anchor reference point: x = 0 + 1000 * 0.25, y = 0 + 1000 * 1.
    EXPECT_VEC2_NEAR(panel.localPosition().xy(), Vector2(260, 995));
    // Corners are the pivot position plus the rect: 260 - 225 = 35 and 995 - 1020 = -25, then 900
    // and 1020 further for the top right.
    const auto corners = panel.GetWorldCorners();
    EXPECT_VEC2_NEAR(corners[0].xy(), Vector2(35, -25));  // bottom-left
    EXPECT_VEC2_NEAR(corners[2].xy(), Vector2(935, 995)); // top-right
    EXPECT_VEC2_NEAR(panel.offsetMin(), Vector2(35, -25));
    // Offsets are measured from the matching anchor corner. The upper one lies at (1000, 1000), so
    // 935 - 1000 = -65 and 995 - 1000 = -5.
    EXPECT_VEC2_NEAR(panel.offsetMax(), Vector2(-65, -5));
}

TEST_F(NodeTransformTest, ConversionsRoundTripUnderPivotsScaleAndRotation) {
    Node& parent = root->AddChild("Parent");
    parent.SetPivot({0.2f, 0.7f});
    parent.SetSizeDelta({300, 200});
    parent.SetAnchoredPosition({40, -30});
    parent.SetLocalScale({2, 0.5f, 1});
    parent.SetLocalRotation(90);
    Node& child = parent.AddChild("Child");
    child.SetPivot({1, 0});
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({0, 0});
    child.SetSizeDelta({10, 10});
    child.SetAnchoredPosition({5, 7});

    // Parent pivot in world: (500 + 40, 1000 - 30). Child pivot in parent local: parent rect
    // min (-60, -140) + (5, 7) = (-55, -133). Scale (2, 0.5) -> (-110, -66.5); rotate 90° ccw ->
    // (66.5, -110).
    EXPECT_VEC2_NEAR(parent.position().xy(), Vector2(540, 970));
    EXPECT_VEC2_NEAR(child.position().xy(), Vector2(540 + 66.5f, 970 - 110));

    for (Vector2 p : {Vector2{0, 0}, Vector2{3, -4}, Vector2{-100, 250}}) {
        const Vector3 w = child.TransformPoint(p);
        EXPECT_VEC2_NEAR(child.InverseTransformPoint(w).xy(), p);
        // The local matrix leads from child to parent space, so going up through world and back
        // down into the parent must give the same point.
        EXPECT_VEC2_NEAR(parent.InverseTransformPoint(w).xy(), child.localMatrix().MultiplyPoint(p));
    }
    // The child has no rotation or scale of its own, so its world values are those of the parent.
    EXPECT_NEAR(child.rotation(), 90, kEps);
    EXPECT_NEAR(child.lossyScale().x, 2, kEps);
    EXPECT_NEAR(child.lossyScale().y, 0.5f, kEps);

    // Placing by world position lands exactly there.
    child.SetPosition({100, 200, 0});
    EXPECT_VEC2_NEAR(child.position().xy(), Vector2(100, 200));
}

TEST_F(NodeTransformTest, ReparentKeepingWorldDoesNotMove) {
    Node& a = root->AddChild("A");
    a.SetPivot({0, 1});
    a.SetAnchoredPosition({100, 50});
    a.SetLocalScale({1.5f, 1.5f, 1});
    a.SetLocalRotation(30);
    Node& b = root->AddChild("B");
    b.SetAnchorMin({1, 1});
    b.SetAnchorMax({1, 1});
    b.SetPivot({0.9f, 0.1f});
    b.SetAnchoredPosition({-200, -300});
    b.SetLocalScale({0.5f, 2, 1});
    Node& piece = a.AddChild("Piece");
    piece.SetPivot({0.3f, 0.6f});
    piece.SetAnchoredPosition({12, 34});
    piece.SetLocalRotation(-10);

    // Taken before the first move, as the reference for the return to A further down.
    const auto before = piece.GetWorldCorners();
    const Vector2 pivotBefore = piece.position().xy();
    piece.SetParent(&b, true);
    EXPECT_EQ(piece.parent(), &b);
    EXPECT_EQ(a.childCount(), 0);
    EXPECT_EQ(piece.GetSiblingIndex(), b.childCount() - 1);
    // B's non-uniform scale cannot hold a rotated shape exactly; pivot and rotation stay.
    EXPECT_VEC2_NEAR(piece.position().xy(), pivotBefore);
    // 30 from A plus the piece's own -10; B has no rotation, so the piece has to take on the full
    // 20 itself.
    EXPECT_NEAR(piece.rotation(), 20, kEps);

    // Back under A: everything as before, corner for corner.
    piece.SetParent(&a, true);
    const auto after = piece.GetWorldCorners();
    for (int i = 0; i < 4; ++i) EXPECT_VEC2_NEAR(after[i].xy(), before[i].xy());

    const Vector3 worldPivot = piece.position();
    piece.SetParent(&b, true);
    EXPECT_VEC2_NEAR(piece.position().xy(), worldPivot.xy());
    // A null parent makes the piece a root, where its world position must still hold.
    piece.SetParent(nullptr, true); // to a root of the scene
    EXPECT_VEC2_NEAR(piece.position().xy(), worldPivot.xy());

    // Without keepWorld the local values stay and the world position follows the new parent.
    const Vector2 anchored = piece.anchoredPosition();
    piece.SetParent(&a, false);
    EXPECT_VEC2_NEAR(piece.anchoredPosition(), anchored);
}

TEST_F(NodeTransformTest, SiblingOrderFindAndRefusedParents) {
    for (const char* n : {"a", "b", "c", "d"}) root->AddChild(n);
    Node* c = root->Find("c");
    ASSERT_NE(c, nullptr);
    // The order goes from abcd to cabd, then cbda as index 99 is cut to the last place, then cdba.
    c->SetAsFirstSibling();
    root->Find("a")->SetSiblingIndex(99);
    root->Find("d")->SetSiblingIndex(1);
    std::string order;
    for (int i = 0; i < root->childCount(); ++i) order += root->GetChild(i)->name();
    EXPECT_EQ(order, "cdba");
    EXPECT_EQ(root->Find("b")->GetSiblingIndex(), 2);

    Node& deep = c->AddChild("x").AddChild("y");
    EXPECT_EQ(root->Find("c/x/y"), &deep);
    // A path is followed one child level at a time, so the grandchild y is not found directly
    // under c.
    EXPECT_EQ(root->Find("c/y"), nullptr);

    // Moving c below its own grandchild would close a loop in the tree, so the call is refused,
    // logged, and leaves the parent as it was.
    c->SetParent(&deep);
    EXPECT_TRUE(world.LogContains("SetParent: cannot move a node under itself: c"));
    EXPECT_EQ(c->parent(), root);
}

TEST_F(NodeTransformTest, ScreenConversionFlipsY) {
    // The screen has the size of the root, so screen y 1680 becomes world y 2000 - 1680 = 320.
    platform::Screen::SetSize(1000, 2000);
    Node& n = root->AddChild("N");
    n.SetAnchorMin({0, 0});
    n.SetAnchorMax({0, 0});
    n.SetPivot({0, 0});
    n.SetAnchoredPosition({100, 300});
    n.SetLocalScale({2, 2, 1});
    // Screen (110, 1680) is world (110, 320): local ((110-100)/2, (320-300)/2).
    EXPECT_VEC2_NEAR(n.ScreenToLocalPoint({110, 1680}), Vector2(5, 10));
    EXPECT_VEC2_NEAR(n.LocalToScreenPoint({5, 10}), Vector2(110, 1680));
}

TEST_F(NodeTransformTest, SizeChangesAreReportedAfterLayout) {
    struct Watcher : platform::Component {
        int calls = 0;
        void OnRectTransformDimensionsChange() override { ++calls; }
    };
    Node& n = root->AddChild("N");
    // Anchors at opposite corners tie the node's size to its parent, so it can change without any
    // call on the node itself.
    n.SetAnchorMin({0, 0});
    n.SetAnchorMax({1, 1});
    auto& w = n.AddComponent<Watcher>();
    world.RunFrames(1);
    EXPECT_EQ(w.calls, 1); // first layout reports the initial size
    world.RunFrames(1);
    EXPECT_EQ(w.calls, 1);
    // The resize happens inside the layout phase, and the watcher must hear of it in that same
    // frame, once. The phase clears the dirty flag itself.
    world.engine().SetLayoutPhase([&] {
        EXPECT_TRUE(root->layoutDirty());
        root->SetSizeDelta({500, 500}); // a stretched child changes with its parent
        root->ClearLayoutDirty();
    });
    root->MarkLayoutDirty();
    world.RunFrames(1);
    EXPECT_EQ(w.calls, 2);
    // 500 from the parent plus the size delta of 100 that the node has without being given one.
    EXPECT_FLOAT_EQ(n.rect().width, 600);
}
