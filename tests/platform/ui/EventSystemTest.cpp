// Pointer delivery: hit testing through groups, masks and filters; press, click, drag, drop;
// bubbling; multi-touch.

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicHitTester.h"
#include "platform/ui/UiDrawPass.h"
#include "platform/ui/HitTestFilter.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "support/TestWorld.h"
#include "PointerJournal.h"
#include "UiTestHelpers.h"

using namespace platform;
using uitest::Journal;

namespace {

// A graphic-bearing box centred on screen pixel (x, y), origin top-left.
Node& TargetAt(Node& parent, const std::string& name, float x, float y, float w = 200, float h = 200) {
    Node& n = uitest::Box(parent, name, w, h);
    // Screen y runs down from the top and world y runs up from the bottom, so y is subtracted from
    // the window height.
    const Vector2 world{x, static_cast<float>(TestWorld::kWindowHeight) - y};
    // Sets the world position, not one relative to the parent, so a nested target lands on the
    // same screen pixel whatever its parent's place.
    n.SetPosition(Vector3(world));
    n.AddComponent<Graphic>();
    return n;
}

// Gives each test a canvas and a journal in which the recorder components write "Name:Event"
// entries in the order they happen. Tests compare either the whole journal or the presence and
// order of single entries.
class EventSystemTest : public WorldTest {
protected:
    Node* canvas = nullptr;
    Journal journal;
    // May be called again within one test; canvas then points to the newest scene's canvas. The
    // journal is not emptied here, so tests that loop clear it themselves.
    void Build(const std::function<void(Node&)>& fill) {
        world.BuildScene([&](Scene& scene) { canvas = &uitest::MakeCanvas(scene); });
        // Built after the canvas has taken the screen size, so world placements hold.
        fill(*canvas);
    }
};

TEST_F(EventSystemTest, TranslucentGroupPassesHitsOnlyWhenItDoesNotBlockRaycasts) {
    for (bool blocks : {true, false}) {
        journal.clear();
        Build([&](Node& c) {
            TargetAt(c, "Below", 540, 960).AddComponent<uitest::PressRecorder>(journal);
            // Covers exactly the same pixels as Below and is added after it, so it is in front.
            // Alpha stays at 0.3 in both rounds, which leaves blocksRaycasts as the only thing
            // that can change the outcome.
            Node& above = TargetAt(c, "Above", 540, 960);
            above.AddComponent<uitest::PressRecorder>(journal);
            auto& group = above.AddComponent<CanvasGroup>();
            group.alpha = 0.3f;
            group.blocksRaycasts = blocks;
        });
        world.Tap(0, 540, 960);
        EXPECT_EQ(uitest::Has(journal, "Above:Click"), blocks) << "blocksRaycasts " << blocks;
        EXPECT_EQ(uitest::Has(journal, "Below:Click"), !blocks) << "blocksRaycasts " << blocks;
    }
}

TEST_F(EventSystemTest, MaskedOutPartsAndFilteredHitsPassThrough) {
    // Empties the hit list it is given, so nothing under the node that carries it can be hit.
    struct RefuseAll : HitTestFilter {
        void FilterHits(Vector2, std::vector<RaycastResult>& hits) override {
            std::erase_if(hits, [](auto&) { return true; });
        }
    };
    Node* top = nullptr;
    Build([&](Node& c) {
        TargetAt(c, "Back", 540, 960, 600, 600).AddComponent<uitest::PressRecorder>(journal);
        Node& front = c.AddChild("FrontCanvas");
        auto& fc = front.AddComponent<Canvas>();
        // Puts this canvas in front of the root one by its own sorting order. Back stays in the
        // root canvas, out of reach of the filter added to this one later.
        fc.overrideSorting = true;
        fc.sortingOrder = 5;
        Node& mask = TargetAt(front, "Mask", 540, 960, 100, 100);
        mask.AddComponent<RectMask2D>();
        // The mask's own graphic would otherwise be a hit candidate; with it off, a hit inside the
        // mask can only come from Clipped.
        mask.GetComponent<Graphic>()->raycastTarget = false;
        top = &TargetAt(mask, "Clipped", 540, 960, 400, 400);
        top->AddComponent<uitest::PressRecorder>(journal);
    });
    world.Tap(0, 540, 960); // inside the mask
    // Horizontally the mask covers 490 to 590, Clipped 340 to 740 and Back 240 to 840. At 700 the
    // tap is within Clipped but cut off by the mask, so Back receives it.
    world.Tap(0, 700, 960); // inside the clipped graphic's rect, outside the mask
    EXPECT_EQ(journal, (Journal{"Clipped:Down", "Clipped:Up", "Clipped:Click", "Back:Down", "Back:Up", "Back:Click"}));

    journal.clear();
    canvas->Find("FrontCanvas")->AddComponent<RefuseAll>();
    world.Tap(0, 540, 960);
    EXPECT_EQ(journal, (Journal{"Back:Down", "Back:Up", "Back:Click"})) << "the front canvas's filter drops its hits";
}

// Checks the hit tester against a plain reference: walk the graphics from the last drawn to the
// first and take the first one whose own IsRaycastHit accepts the point. The tree mixes rotation,
// uneven scale, shifted pivots and stretched anchors, so that an error in combining parent and
// child transforms shows up at some grid point.
TEST_F(EventSystemTest, HitTestAgreesWithEachGraphicsOwnTestOnRotatedScaledStretchedElements) {
    Build([&](Node& c) {
        Node& a = TargetAt(c, "A", 540, 960, 500, 300);
        a.SetLocalRotation(30);
        a.SetLocalScale({1.5f, 0.8f, 1});
        a.SetPivot({0.2f, 0.7f});
        Node& b = uitest::Box(a, "B", 0, 0);
        b.SetAnchorMin({0.1f, 0.2f});
        b.SetAnchorMax({0.6f, 0.9f});
        b.SetSizeDelta({-20, 40});
        b.SetAnchoredPosition({15, -10});
        b.AddComponent<Graphic>();
        Node& d = uitest::Box(b, "D", 120, 60);
        d.SetLocalRotation(-45);
        d.SetLocalScale({2, 1, 1});
        d.AddComponent<Graphic>();
        Node& flat = uitest::Box(a, "Flat", 100, 100);
        // A zero scale squeezes the element to a line, and its transform has no inverse. Both ways
        // of testing must still agree there.
        flat.SetLocalScale({0, 1, 1});
        flat.AddComponent<Graphic>();
    });
    int hits = 0;
    for (float x = 0; x <= 1080; x += 12)
        for (float y = 400; y <= 1500; y += 12) {
            const Vector2 p = Screen::ScreenToWorld({x, y});
            Node* expected = nullptr;
            const auto graphics = UiDrawPass::GraphicsInDrawOrder();
            for (auto it = graphics.rbegin(); it != graphics.rend() && !expected; ++it)
                if ((*it)->IsRaycastHit(p)) expected = &(*it)->node();
            // ASSERT ends the test at the first disagreement instead of reporting thousands of
            // grid points.
            ASSERT_EQ(GraphicHitTester::FrontmostHit(p), expected) << x << "," << y;
            hits += expected != nullptr;
        }
    // Keeps the comparison from passing just because both sides found nothing everywhere.
    EXPECT_GT(hits, 100);
}

TEST_F(EventSystemTest, ClickNeedsReleaseOnTheSameElementWithoutADrag) {
    struct Case {
        float moveBy;
        bool releaseElsewhere;
        int threshold;
        bool click;
        bool drag;
    };
    // Item spans x 440 to 640, so a move of 60 ends at 600, still over it. The click lost in the
    // third row is thus due to the drag and not to leaving the element. The last row moves 440
    // pixels down to Other, which stays under its threshold of 1000, so there is neither drag nor
    // click.
    const Case cases[] = {
        {0, false, 10, true, false},   {8, false, 10, true, false}, // under the threshold
        {60, false, 10, false, true},                               // past it
        {60, false, 100, true, false},                              // a raised threshold
        {0, true, 1000, false, false},                              // lifted over another element, no drag
    };
    for (const Case& c : cases) {
        journal.clear();
        // The event system is shared and keeps its threshold, so every row sets its own.
        EventSystem::Get().SetPixelDragThreshold(c.threshold);
        Build([&](Node& root) {
            TargetAt(root, "Item", 540, 960).AddComponent<uitest::DragRecorder>(journal);
            TargetAt(root, "Other", 540, 1400);
        });
        world.Press(0, 540, 960);
        if (c.moveBy > 0) world.MoveTo(0, 540 + c.moveBy, 960);
        if (c.releaseElsewhere) world.MoveTo(0, 540, 1400);
        world.Release(0);
        EXPECT_EQ(uitest::Has(journal, "Item:Click"), c.click) << "move " << c.moveBy;
        EXPECT_EQ(uitest::Has(journal, "Item:BeginDrag"), c.drag) << "move " << c.moveBy;
        EXPECT_EQ(uitest::Has(journal, "Item:EndDrag"), c.drag) << "move " << c.moveBy;
        EXPECT_TRUE(uitest::Has(journal, "Item:Up")) << "the pressed element always hears the release";
    }
}

TEST_F(EventSystemTest, DropReachesTargetUnderPointerBeforeEndDragReachesDraggedElement) {
    Node* piece = nullptr;
    Build([&](Node& c) {
        TargetAt(c, "Dock", 540, 1500, 400, 200).AddComponent<uitest::DropRecorder>(journal);
        piece = &TargetAt(c, "Piece", 540, 600);
        piece->AddComponent<uitest::DragRecorder>(journal);
    });
    // The press comes while Piece can still be hit, which makes it the dragged element. Only then
    // does it stop blocking, so that the pointer finds Dock beneath it at the release.
    world.Press(0, 540, 600);
    // The dragged element stops blocking hits while it moves, as a piece does.
    piece->AddComponent<CanvasGroup>().blocksRaycasts = false;
    world.DragTo(0, 540, 1500, 10);
    world.Release(0);
    const int drop = uitest::IndexOf(journal, "Dock:Drop");
    const int end = uitest::IndexOf(journal, "Piece:EndDrag");
    // Both entries must exist before their order means anything: a negative index for a drop that
    // never came would count as "before" the end of the drag.
    ASSERT_GE(drop, 0);
    ASSERT_GE(end, 0);
    EXPECT_LT(drop, end);
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerUpTheTree) {
    Build([&](Node& c) {
        Node& parent = TargetAt(c, "Parent", 540, 960, 400, 400);
        parent.AddComponent<uitest::DragRecorder>(journal);
        Node& child = TargetAt(parent, "Child", 540, 960, 100, 100);
        // The pointer lands on Grandchild, which has no recorder, and neither has Child, so the
        // events climb two levels to Parent.
        TargetAt(child, "Grandchild", 540, 960, 50, 50);
    });
    world.Press(0, 540, 960);
    world.DragTo(0, 640, 960, 4);
    world.Release(0);
    // Up comes before EndDrag, and there is no Click because the pointer was dragged, although it
    // is released at x 640, still within Parent's 340 to 740.
    EXPECT_EQ(journal, (Journal{"Parent:Down", "Parent:BeginDrag", "Parent:Up", "Parent:EndDrag"}));
}

TEST_F(EventSystemTest, TwoTouchesDragTwoElementsIndependently) {
    uitest::DragRecorder* left = nullptr;
    uitest::DragRecorder* right = nullptr;
    Build([&](Node& c) {
        left = &TargetAt(c, "Left", 300, 960).AddComponent<uitest::DragRecorder>(journal);
        right = &TargetAt(c, "Right", 800, 960).AddComponent<uitest::DragRecorder>(journal);
    });
    world.Press(0, 300, 960);
    world.Press(1, 800, 960);
    for (int i = 1; i <= 5; ++i) {
        // Both moves are injected before the frame runs, so one frame has to handle two pointers.
        // After five steps of 40, the left touch is at y 760 and the right one at 1160.
        Input::InjectPointer(0, PointerPhase::Move, {300.0f, 960.0f - 40.0f * i});
        Input::InjectPointer(1, PointerPhase::Move, {800.0f, 960.0f + 40.0f * i});
        world.RunFrames(1);
    }
    Input::InjectPointer(1, PointerPhase::Up, {800, 1160});
    world.RunFrames(1);
    EXPECT_TRUE(uitest::Has(journal, "Right:EndDrag"));
    EXPECT_FALSE(uitest::Has(journal, "Left:EndDrag")) << "lifting one finger leaves the other's drag running";
    EXPECT_EQ(left->lastDragPosition, Screen::ScreenToWorld({300, 760}));
    EXPECT_EQ(right->lastDragPosition, Screen::ScreenToWorld({800, 1160}));
    EXPECT_TRUE(EventSystem::Get().IsDragging(0));
    // Moves the remaining touch again after the other has lifted, to show that its drag still
    // follows the finger and is not merely flagged as active.
    world.MoveTo(0, 300, 700);
    EXPECT_EQ(left->lastDragPosition, Screen::ScreenToWorld({300, 700}));
    world.Release(0);
    EXPECT_TRUE(uitest::Has(journal, "Left:EndDrag"));
}

TEST_F(EventSystemTest, TypingReachesTheFieldFocusedByAClick) {
    InputField* field = nullptr;
    Build([&](Node& c) { field = &TargetAt(c, "Field", 540, 960, 600, 100).AddComponent<InputField>(); });
    std::vector<std::string> ended;
    auto sub = field->onEndEdit.Subscribe([&](const std::string& t) { ended.push_back(t); });
    // Typed while no field has focus; the text must not be kept and appear once the field is
    // clicked.
    Input::InjectText("lost");
    world.RunFrames(1);
    world.Tap(0, 540, 960);
    ASSERT_TRUE(field->isFocused());
    // Four Cyrillic letters take eight bytes in UTF-8. Removing a single byte would leave half a
    // letter at the end instead of the three whole ones expected below.
    Input::InjectText("Пазл");
    world.RunFrames(1);
    world.PressKey(SDLK_BACKSPACE);
    EXPECT_EQ(field->text(), "Паз") << "Backspace removes one character, not one byte";
    // Return ends the editing: focus goes away and onEndEdit fires once, with the final text.
    world.PressKey(SDLK_RETURN);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Паз"}));
}

TEST_F(EventSystemTest, NamedDeliveryForwardsADragToAnotherElement) {
    Node* target = nullptr;
    Build([&](Node& c) {
        target = &TargetAt(c, "Target", 540, 300);
        target->AddComponent<uitest::DragRecorder>(journal);
        TargetAt(*target, "Inner", 540, 300, 20, 20);
    });
    PointerEventData e;
    EXPECT_TRUE(ExecuteEvents::ExecuteNamed(target, "OnBeginDrag", e));
    // Inner has no handler of its own. With the last argument true the call climbs to Target and
    // succeeds; with false it stops at Inner and reports that nobody handled it.
    EXPECT_TRUE(ExecuteEvents::ExecuteNamed(target->Find("Inner"), "OnEndDrag", e, true));
    EXPECT_FALSE(ExecuteEvents::ExecuteNamed(target->Find("Inner"), "OnEndDrag", e, false));
    EXPECT_FALSE(ExecuteEvents::ExecuteNamed(target, "OnWobble", e));
    // The two calls that returned false left no entry behind.
    EXPECT_EQ(journal, (Journal{"Target:BeginDrag", "Target:EndDrag"}));
    EXPECT_TRUE(world.LogContains("ExecuteEvents: unknown event name"));
}

} // namespace
