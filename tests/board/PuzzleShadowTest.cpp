// Piece shadows: the size rules, handing the shadow to a group's shadow object and back, the
// plain variant, and the static sprite shadows.
#include <gtest/gtest.h>

#include <cmath>

#include "board/MyPuzzleSoftShadow.h"
#include "board/MyPuzzleStandardShadow.h"
#include "board/PuzzleShadow.h"
#include "board/PuzzleShadowManager.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiImage.h"
#include "support/TestWorld.h"

using namespace platform;
using pellamo::MyPuzzleSoftShadow;

namespace {

// Starts a test with a scene that holds just a Canvas root, and offers helpers that add pieces and
// group shadow nodes under it. The world it uses runs the frames and counts log lines.
class PuzzleShadowTest : public WorldTest {
protected:
    void SetUp() override {
        world.BuildScene([this](Scene& s) {
            canvas = &s.CreateRoot("Canvas");
            canvas->AddComponent<Canvas>();
        });
    }
    // A piece-like element: its image, its own soft shadow and the shadow component.
    MyPuzzleSoftShadow& Piece(const std::string& name, float width) {
        Node& n = canvas->AddChild(name);
        n.SetSizeDelta({width, width});
        n.AddComponent<RawImage>();
        auto& own = n.AddComponent<SoftShadow>();
        auto& shadow = n.AddComponent<MyPuzzleSoftShadow>();
        // The effect is linked by hand, before a frame has run, so a test may hand the shadow to a
        // group without calling RunFrames first.
        shadow.softShadow = &own;
        return shadow;
    }
    // What a group makes for a member: a black copy with its own soft-shadow effect.
    Node& GroupShadowObj(const std::string& pieceName) {
        // The suffix matters: the tests look the node up as "Piece_Shadow" to see whether it still
        // exists.
        Node& n = canvas->AddChild(pieceName + "_Shadow");
        n.SetSizeDelta({100, 100});
        n.AddComponent<RawImage>().color = Color::Black();
        n.AddComponent<SoftShadow>();
        return n;
    }
    Node* canvas = nullptr;
};

TEST_F(PuzzleShadowTest, SizeIsClampedAndFullSizeOnA100WideElementGivesFiveAndFive) {
    auto& shadow = Piece("Piece", 100);
    world.RunFrames(1);
    // Sizes outside 0 to 1 end at the nearer limit, and NAN is stored as 0. EXPECT_EQ fails on a
    // stored NAN, since NAN equals nothing, so a clamp that lets it through is caught.
    struct Case {
        float in, stored;
    } cases[] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.5f, 0.5f}, {NAN, 0.0f}};
    for (const auto& c : cases) {
        shadow.SetShadowSize(c.in);
        EXPECT_EQ(shadow.ShadowSize(), c.stored) << c.in;
    }
    shadow.SetShadowSize(1.0f);
    // Refers to the live effect, so the checks after the later SetShadowSize(0) read the new
    // values.
    const SoftShadow& fx = *shadow.softShadow;
    EXPECT_FLOAT_EQ(fx.blurSize, 5.0f);
    EXPECT_FLOAT_EQ(fx.offsetDistance, 5.0f);
    EXPECT_EQ(fx.offsetAngle, 45.0f);
    EXPECT_FALSE(fx.useGlobalAngle);
    EXPECT_EQ(fx.color, (Color{0, 0, 0, 0.6f}));
    // At 45 degrees a distance of 5 splits into 5 / sqrt(2), about 3.54, on x and -3.54 on y; a
    // negative y points down.
    const Vector2 off = fx.LocalOffset();
    EXPECT_NEAR(off.x, 5.0f / std::sqrt(2.0f), 1e-4f) << "to the right";
    EXPECT_NEAR(off.y, -5.0f / std::sqrt(2.0f), 1e-4f) << "and down";
    shadow.SetShadowSize(0.0f);
    EXPECT_EQ(fx.blurSize, 0.0f);
    EXPECT_EQ(fx.offsetDistance, 0.0f);
}

TEST_F(PuzzleShadowTest, HandingToAGroupKeepsTheStrengthThereAndTakingItBackWaitsForTheNextSize) {
    auto& shadow = Piece("Piece", 100);
    world.RunFrames(1);
    // Remembers the piece's own effect by address, so later checks reach it whatever softShadow
    // points at while the piece is grouped.
    SoftShadow* own = shadow.softShadow.Get();
    shadow.SetShadowSize(1.0f);
    Node& obj = GroupShadowObj("Piece");
    // No size is set between this call and the next checks, so the blur of 5 on the group object
    // comes from the size of 1 the piece already had.
    shadow.SetGroupShadowObj(&obj);
    EXPECT_TRUE(shadow.IsGroupShadow());
    EXPECT_FLOAT_EQ(obj.GetComponent<SoftShadow>()->blurSize, 5.0f) << "the group object casts the shadow now";
    EXPECT_EQ(own->blurSize, 0.0f);
    EXPECT_EQ(own->offsetDistance, 0.0f) << "the piece's own shadow is gone";
    // On an element 100 wide the blur is 5 times the size, so 0.4 gives 2.
    shadow.SetShadowSize(0.4f);
    EXPECT_FLOAT_EQ(obj.GetComponent<SoftShadow>()->blurSize, 2.0f);
    EXPECT_EQ(own->blurSize, 0.0f) << "sizes go to the group object while grouped";

    shadow.DeleteGroupShadowObj();
    // Running a frame before the lookup lets a destruction that waits for the end of the frame
    // take effect.
    world.RunFrames(1);
    EXPECT_FALSE(canvas->Find("Piece_Shadow")) << "the group object is destroyed";
    EXPECT_FALSE(shadow.IsGroupShadow());
    EXPECT_EQ(shadow.softShadow.Get(), own);
    EXPECT_EQ(own->blurSize, 0.0f) << "still 0 until the piece next changes its size";
    shadow.SetShadowSize(1.0f);
    EXPECT_FLOAT_EQ(own->blurSize, 5.0f);
}

TEST_F(PuzzleShadowTest, TakingTheShadowBackWithNoObjectKeepsTheGroupObject) {
    auto& shadow = Piece("Piece", 100);
    Node& obj = GroupShadowObj("Piece");
    shadow.SetGroupShadowObj(&obj); // before the first frame: the own effect is known already
    EXPECT_TRUE(shadow.IsGroupShadow());
    // Passing null ends the grouped state but leaves the group node alive, unlike
    // DeleteGroupShadowObj, which destroys it.
    shadow.SetGroupShadowObj(nullptr);
    EXPECT_FALSE(shadow.IsGroupShadow());
    // Without this frame a destruction still pending could go unnoticed by the lookup.
    world.RunFrames(1);
    EXPECT_TRUE(canvas->Find("Piece_Shadow"));
}

TEST_F(PuzzleShadowTest, DeletingTheGroupObjectOfANonGroupedPieceOnlyLogs) {
    auto& shadow = Piece("Piece", 100);
    world.RunFrames(1);
    shadow.SetShadowSize(1.0f);
    // The piece was never handed to a group, so the call has to leave it as it was: node in place
    // and its own blur still 5.
    shadow.DeleteGroupShadowObj();
    world.RunFrames(1);
    EXPECT_EQ(world.LogCount("DeleteGroupShadowObj(): not group shadow"), 1);
    EXPECT_TRUE(canvas->Find("Piece"));
    EXPECT_FLOAT_EQ(shadow.softShadow->blurSize, 5.0f);
}

TEST_F(PuzzleShadowTest, StandardShadowOffsetsByPercentOfTheSizeAndRefusesGroups) {
    Node& n = canvas->AddChild("Plain");
    // Width and height differ so that mixed-up axes show: 5 percent of 200 is 10 to the right, 5
    // percent of 100 is 5 down.
    n.SetSizeDelta({200, 100});
    n.AddComponent<UiImage>();
    auto& fx = n.AddComponent<OffsetShadow>();
    auto& shadow = n.AddComponent<pellamo::MyPuzzleStandardShadow>();
    shadow.SetShadowSize(1.0f);
    EXPECT_FLOAT_EQ(fx.effectDistance.x, 10.0f);
    EXPECT_FLOAT_EQ(fx.effectDistance.y, -5.0f);
    shadow.SetShadowSize(0.5f);
    EXPECT_FLOAT_EQ(fx.effectDistance.x, 5.0f);
    // Offers the element its own node as the group object. If that were accepted, the delete that
    // follows could destroy Plain itself, which the last lookup would show. Both calls log the
    // refusal, hence the count of 2.
    shadow.SetGroupShadowObj(&n);
    shadow.DeleteGroupShadowObj();
    EXPECT_FALSE(shadow.IsGroupShadow());
    EXPECT_EQ(world.LogCount("group shadows are not supported"), 2);
    world.RunFrames(1);
    EXPECT_TRUE(canvas->Find("Plain"));
}

TEST_F(PuzzleShadowTest, SpriteShadowSitsJustBehindItsElement) {
    // Puts the star at index 1 instead of 0, so a copy placed first under the parent can be told
    // from one placed directly behind the star. The copy takes index 1 and pushes the star to 2.
    canvas->AddChild("Before");
    Node& star = canvas->AddChild("Star");
    star.SetSizeDelta({40, 30});
    star.SetAnchoredPosition({5, 7});
    star.SetPivot({0.25f, 0.75f});
    star.AddComponent<UiImage>();
    star.AddComponent<pellamo::PuzzleShadow>();
    world.RunFrames(2);
    Node* copy = canvas->Find("Star_Shadow");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetSiblingIndex(), 1);
    EXPECT_EQ(star.GetSiblingIndex(), 2) << "drawn just behind the star";
    // The star's (5, 7) moved by (10, -10).
    EXPECT_EQ(copy->anchoredPosition(), (Vector2{15, -3}));
    EXPECT_EQ(copy->sizeDelta(), star.sizeDelta());
    EXPECT_EQ(copy->pivot(), star.pivot());
    EXPECT_EQ(copy->GetComponent<UiImage>()->color, (Color{0, 0, 0, 0.5f}));
}

TEST_F(PuzzleShadowTest, ShadowManagerCopiesEachChildFirstUnderTheRootOrLogsWhenUnset) {
    Node& root = canvas->AddChild("Root");
    root.AddChild("Existing");
    Node& group = canvas->AddChild("Group");
    for (const char* name : {"A", "B"}) {
        Node& c = group.AddChild(name);
        c.SetSizeDelta({10, 10});
        c.AddComponent<UiImage>();
    }
    auto& manager = canvas->AddChild("Manager").AddComponent<pellamo::PuzzleShadowManager>();
    manager.PuzzleGroup = &group;
    manager.PuzzleRoot = &root;
    // PuzzleGroup stays unset here, so this manager logs and adds nothing: the root ends with
    // Existing and the two copies from the other manager, 3 children in all.
    canvas->AddChild("Unset").AddComponent<pellamo::PuzzleShadowManager>().PuzzleRoot = &root;
    world.RunFrames(2);
    ASSERT_EQ(root.childCount(), 3);
    EXPECT_EQ(root.GetChild(2)->name(), "Existing") << "the shadows are drawn behind what was there";
    ASSERT_TRUE(root.Find("A_Shadow"));
    EXPECT_EQ(root.Find("A_Shadow")->anchoredPosition(), (Vector2{5, -5}));
    // The copies go under the root, while the originals stay where they were.
    EXPECT_EQ(group.childCount(), 2);
    EXPECT_EQ(world.LogCount("PuzzleGroup or PuzzleRoot is not assigned."), 1);
}

} // namespace
