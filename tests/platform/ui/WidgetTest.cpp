/*
 * Drives a button, grouped toggles, a slider, a dropdown and an input field by calling their
 * pointer handlers directly, then checks events, state and what lies on top. Each test hands Build
 * a lambda that fills a new canvas and stores raw pointers to its widgets in the test's locals;
 * the test body uses them once Build has returned. Event callbacks record into locals too, so the
 * order and number of notifications can be compared exactly. Where a result is settled by a later
 * update rather than in the handler, the test runs a frame before checking.
 */
#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiDrawPass.h"
#include "platform/ui/UiImage.h"
#include "support/TestWorld.h"
#include "UiTestHelpers.h"

using namespace platform;
using uitest::Box;

namespace {

class WidgetTest : public WorldTest {
protected:
    // The coordinates in the tests rest on this size: with no scaler on the canvas, a box anchored
    // at its centre sits around screen point (200, 150).
    void SetUp() override { Screen::SetSize(400, 300); }
    Node* canvas = nullptr;
    // Sets `canvas` before calling `fill`, then runs one frame, so the widgets have been through
    // an update before the test sends them events.
    void Build(const std::function<void(Node&)>& fill) {
        world.BuildScene([&](Scene& s) {
            canvas = &uitest::MakeCanvas(s);
            fill(*canvas);
        });
        world.RunFrames(1);
    }
    // Position and press position are equal, so the event describes a pointer that has not moved
    // since it went down.
    static PointerEventData At(Vector2 p) {
        PointerEventData e;
        e.position = e.pressPosition = p;
        return e;
    }
    // The topmost graphic hit at `p`, as the EventSystem would find it.
    static Graphic* TopHit(Vector2 p) {
        // The list runs from first drawn to last drawn, so walking it backwards meets the
        // frontmost graphic first. The result is null where nothing is hit.
        auto graphics = UiDrawPass::GraphicsInDrawOrder();
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
            if ((*it)->IsRaycastHit(p)) return *it;
        return nullptr;
    }
};

TEST_F(WidgetTest, ButtonClicksOnlyWhileInteractableAndTintsByState) {
    Button* button = nullptr;
    CanvasGroup* group = nullptr;
    int clicks = 0;
    Subscription sub;
    Build([&](Node& c) {
        Node& holder = c.AddChild("Holder");
        group = &holder.AddComponent<CanvasGroup>();
        Node& n = Box(holder, "Button", 100, 40);
        n.AddComponent<UiImage>();
        button = &n.AddComponent<Button>();
        // With no fade, the tint can be compared with its exact target colour after a single
        // frame.
        button->colors.fadeDuration = 0;
        sub = button->onClick.Subscribe([&] { ++clicks; });
    });
    auto e = At({200, 150});
    button->OnPointerDown(e);
    world.RunFrames(1);
    EXPECT_EQ(button->currentState(), Selectable::State::Pressed);
    EXPECT_EQ(button->targetGraphic->transitionTint, button->colors.pressedColor);
    button->OnPointerUp(e);
    button->OnPointerClick(e);
    EXPECT_EQ(clicks, 1);

    // The group sits on the parent and the button's own flag stays on, yet the click is refused at
    // once, before the next frame moves the state to Disabled.
    group->interactable = false;
    button->OnPointerClick(e);
    EXPECT_EQ(clicks, 1);
    world.RunFrames(1);
    EXPECT_EQ(button->currentState(), Selectable::State::Disabled);
    EXPECT_EQ(button->targetGraphic->transitionTint, button->colors.disabledColor);
    // The reverse case: the group allows input again but the button's own flag is off, and Press
    // is refused just as a pointer click is.
    group->interactable = true;
    button->SetInteractable(false);
    button->Press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, TogglesInAGroupKeepExactlyOneOn) {
    Toggle *a = nullptr, *b = nullptr;
    std::vector<std::string> changes;
    std::vector<Subscription> subs;
    Build([&](Node& c) {
        auto& group = c.AddComponent<ToggleGroup>();
        for (const char* name : {"A", "B"}) {
            Node& n = Box(c, name, 50, 50);
            auto& t = n.AddComponent<Toggle>();
            t.graphic = &Box(n, "Check", 20, 20).AddComponent<UiImage>();
            t.SetGroup(&group);
            // `name` is captured by value because the loop variable is gone by the time the
            // callback runs; `changes` outlives the loop and is shared by both toggles.
            subs.push_back(t.onValueChanged.Subscribe(
                [&changes, name](bool on) { changes.push_back(std::string(name) + (on ? "+" : "-")); }));
            (name[0] == 'A' ? a : b) = &t;
        }
    });
    auto e = At({200, 150});
    a->OnPointerClick(e);
    b->OnPointerClick(e);
    a->OnPointerClick(e);
    a->OnPointerClick(e); // the one that is on stays on
    // Click by click: A turns on; B's click turns A off before B reports on; A's click does the
    // same to B; the last click adds nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"A+", "A-", "B+", "B-", "A+"}));
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn());
    EXPECT_TRUE(a->graphic->node().activeSelf());
    EXPECT_FALSE(b->graphic->node().activeSelf());
}

TEST_F(WidgetTest, SliderFollowsThePointerInItsHandleAreaWithWholeNumbers) {
    Slider* slider = nullptr;
    std::vector<float> values;
    Subscription sub;
    Build([&](Node& c) {
        Node& n = Box(c, "Slider", 200, 20); // screen x 100..300
        slider = &n.AddComponent<Slider>();
        Node& area = n.AddChild("Handle Slide Area");
        area.SetAnchorMin({0, 0});
        area.SetAnchorMax({1, 1});
        area.SetSizeDelta({-20, 0}); // x 110..290
        Node& handle = Box(area, "Handle", 20, 20);
        slider->handleRect = &handle;
        slider->SetMaxValue(10);
        slider->SetWholeNumbers(true);
        sub = slider->onValueChanged.Subscribe([&](float v) { values.push_back(v); });
    });
    // A third of the way along the 180-pixel handle area: x = 110 + 59.4 = 169.4, which gives 3.3
    // of 10 and rounds to 3. Measured over the slider's full 200 pixels it would be 3.47, so the
    // end positions below tell the two apart more clearly.
    auto e = At({110 + 180 * 0.33f, 150});
    slider->OnPointerDown(e);
    e.position = {400, 150}; // past the end: clamped
    slider->OnDrag(e);
    e.position = {400, 160};
    slider->OnDrag(e); // no change, no event
    EXPECT_EQ(values, (std::vector<float>{3, 10}));
    // The handle is placed through its anchors: the value 10 of 10 puts it at 1, the right end of
    // its area.
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMin().x, 1.0f);
    slider->SetValueWithoutNotify(5);
    EXPECT_EQ(values.size(), 2u);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
}

TEST_F(WidgetTest, DropdownListOpensAboveEverythingAndChoosesAnOption) {
    Dropdown* dropdown = nullptr;
    std::vector<int> chosen;
    Subscription sub;
    Build([&](Node& c) {
        Node& n = Box(c, "Dropdown", 200, 40); // screen y 130..170 (bottom-up)
        n.AddComponent<UiImage>();
        dropdown = &n.AddComponent<Dropdown>();
        dropdown->itemHeight = 30;
        // The caption shows the chosen option's text, and already reads "English", option 0,
        // before anything is picked.
        dropdown->captionText = &Box(n, "Label", 180, 40).AddComponent<Text>();
        dropdown->AddOptions({{"English", {}}, {"Русский", {}}, {"한국어", {}}});
        sub = dropdown->onValueChanged.Subscribe([&](int v) { chosen.push_back(v); });
        Box(c, "Later", 400, 300).AddComponent<UiImage>(); // drawn over the dropdown
    });
    EXPECT_EQ(dropdown->captionText->text(), "English");
    auto e = At({200, 150});
    dropdown->OnPointerClick(e);
    ASSERT_TRUE(dropdown->IsExpanded());
    world.RunFrames(1);
    // Items hang below the dropdown, 30 units each, and win hit tests over later siblings.
    Graphic* hit = TopHit({200, 130 - 45});
    // The list starts at y 130 and goes down, so item 0 covers 130 to 100 and item 1 covers 100 to
    // 70; y 85 is the middle of item 1.
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->node().name(), "Item 1: Русский");
    // While the list is open, a point far from it hits the blocker, not the full-screen "Later"
    // image.
    EXPECT_EQ(TopHit({10, 290})->node().name(), "Blocker");
    hit->GetComponent<Button>()->OnPointerClick(e);
    EXPECT_EQ(chosen, (std::vector<int>{1}));
    EXPECT_EQ(dropdown->captionText->text(), "Русский");
    EXPECT_FALSE(dropdown->IsExpanded());
    // IsExpanded turns false at once, but hit testing is checked only after a frame; the same
    // point then reaches "Later" again.
    world.RunFrames(1);
    EXPECT_EQ(TopHit({200, 85})->node().name(), "Later");
}

TEST_F(WidgetTest, InputFieldTakesTypedTextUpToItsLimitWhileFocused) {
    InputField* field = nullptr;
    std::vector<std::string> ended;
    Subscription sub;
    Build([&](Node& c) {
        Node& n = Box(c, "Field", 200, 40);
        field = &n.AddComponent<InputField>();
        // The limit counts characters, not bytes: the two Cyrillic letters take four bytes in
        // UTF-8 and still leave room for two more.
        field->characterLimit = 4;
        field->textComponent = &Box(n, "Text", 200, 40).AddComponent<Text>();
        field->placeholder = &Box(n, "Placeholder", 200, 40).AddComponent<Text>();
        sub = field->onEndEdit.Subscribe([&](const std::string& t) { ended.push_back(t); });
    });
    field->AppendText("ignored"); // not focused
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(field->placeholder->node().activeSelf());
    auto e = At({200, 150});
    field->OnPointerClick(e);
    ASSERT_EQ(InputField::Focused(), field);
    // The newline is dropped, leaving 2 characters; of the next three only "<b" fits within 4. The
    // markup-like text is stored as typed.
    field->AppendText("Пи\n");
    field->AppendText("<b>");
    EXPECT_EQ(field->text(), "Пи<b");
    EXPECT_EQ(field->textComponent->text(), "Пи<b");
    EXPECT_FALSE(field->placeholder->node().activeSelf());
    // Each call removes one whole character, here "b" and then "<".
    field->Backspace();
    field->Backspace();
    EXPECT_EQ(field->text(), "Пи");
    // Submitting reports the final text once and gives up the focus, which is held statically for
    // all fields.
    field->Submit();
    EXPECT_EQ(ended, (std::vector<std::string>{"Пи"}));
    EXPECT_EQ(InputField::Focused(), nullptr);
}

} // namespace
