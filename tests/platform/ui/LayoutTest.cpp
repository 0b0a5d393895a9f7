/*
 * Builds small canvases in a test world, runs frames and compares the positions and sizes that
 * layout produces with values worked out by hand. A test typically fills node or component
 * pointers inside the scene lambda, runs one frame so layout settles, checks the result, then
 * changes one input and runs another frame. Child boxes are compared through DumpChildren, which
 * gives name, x, y, width and height measured from the parent's top left corner, with y growing
 * downwards. The scale arithmetic is also checked on a bare scaler, without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/ResizeNotifier.h"
#include "platform/render/FontLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextScale.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "support/TestWorld.h"
#include "UiTestHelpers.h"

using namespace platform;
using uitest::Box;
using uitest::DumpChildren;

namespace {

class LayoutTest : public WorldTest {
protected:
    // The screen size is set through a static call and the root canvas test changes it to 300 x
    // 600, so each test sets it again. That same test also takes its first expected numbers from
    // 400 x 300.
    void SetUp() override { Screen::SetSize(400, 300); }
};

TEST_F(LayoutTest, ShrinkingElementInHorizontalLayoutClosesItsGapInTheSameFrame) {
    Node* row = nullptr;
    world.BuildScene([&](Scene& s) {
        Node& canvas = uitest::MakeCanvas(s);
        row = &Box(canvas, "Row", 300, 50);
        auto& h = row->AddComponent<HorizontalLayoutGroup>();
        h.spacing = 10;
        h.padding.left = 5;
        h.childForceExpandWidth = false;
        h.childForceExpandHeight = false;
        Box(*row, "A", 40, 20);
        Box(*row, "B", 60, 20);
        Box(*row, "C", 30, 20);
    });
    world.RunFrames(1);
    // Each child starts where the previous one ends plus the spacing: A at the left padding 5, B
    // at 5 + 40 + 10 = 55, C at 55 + 60 + 10 = 125.
    EXPECT_EQ(DumpChildren(*row), "A 5 0 40 20\nB 55 0 60 20\nC 125 0 30 20\n");

    row->Find("B")->SetSizeDelta({20, 20});
    world.RunFrames(1);
    EXPECT_EQ(DumpChildren(*row), "A 5 0 40 20\nB 55 0 20 20\nC 85 0 30 20\n");

    // A hidden child leaves no gap either, and comes back in its place.
    row->Find("A")->SetActive(false);
    world.RunFrames(1);
    // The hidden child is missing from the dump as well as from the layout, so B takes the padding
    // position 5 and C follows at 5 + 20 + 10 = 35.
    EXPECT_EQ(DumpChildren(*row), "B 5 0 20 20\nC 35 0 30 20\n");
}

TEST_F(LayoutTest, ControlledChildSizesFollowLayoutElementsAndFlexibleSpace) {
    Node* column = nullptr;
    LayoutElement* middle = nullptr;
    world.BuildScene([&](Scene& s) {
        Node& canvas = uitest::MakeCanvas(s);
        column = &Box(canvas, "Column", 100, 200);
        auto& v = column->AddComponent<VerticalLayoutGroup>();
        // The group now writes the child sizes itself, which is why the boxes below can start at 0
        // x 0 and still end up 100 wide.
        v.childControlWidth = v.childControlHeight = true;
        v.childForceExpandWidth = true;
        v.childForceExpandHeight = false;
        v.spacing = 4;
        Box(*column, "Top", 0, 0).AddComponent<LayoutElement>().SetPreferredHeight(30);
        middle = &Box(*column, "Middle", 0, 0).AddComponent<LayoutElement>();
        middle->SetMinHeight(20);
        middle->SetFlexibleHeight(1);
        auto& ignored = Box(*column, "Free", 10, 10).AddComponent<LayoutElement>();
        // An ignored child takes neither space nor a spacing gap. It keeps its own 10 x 10 size
        // and stays centred in the column: (100 - 10) / 2 = 45 and (200 - 10) / 2 = 95.
        ignored.SetIgnoreLayout(true);
        Box(*column, "Bottom", 0, 0).AddComponent<LayoutElement>().SetPreferredHeight(50);
    });
    world.RunFrames(1);
    // 200 - 30 - 50 - 2 * 4 = 112 left for the flexible middle; the ignored child stays put.
    EXPECT_EQ(DumpChildren(*column), "Top 0 0 100 30\nMiddle 0 34 100 112\nFree 45 95 10 10\nBottom 0 150 100 50\n");

    // Too small for the preferred sizes (108): each child sits at the same fraction between its
    // minimum and preferred size, (90 - 28) / (108 - 28) = 0.775.
    column->SetSizeDelta({100, 90});
    world.RunFrames(1);
    // The dump shows whole numbers while the layout keeps fractions. Top gets 30 * 0.775 = 23.25,
    // Middle starts at 27.25 and keeps its minimum of 20, and Bottom starts at 51.25 with 50 *
    // 0.775 = 38.75, shown as 51 and 39.
    EXPECT_EQ(DumpChildren(*column), "Top 0 0 100 23\nMiddle 0 27 100 20\nFree 45 40 10 10\nBottom 0 51 100 39\n");
}

TEST_F(LayoutTest, GridPlacesTilesRowByRowAndFollowsItsWidth) {
    Node* grid = nullptr;
    world.BuildScene([&](Scene& s) {
        Node& canvas = uitest::MakeCanvas(s);
        grid = &Box(canvas, "Grid", 230, 300);
        auto& g = grid->AddComponent<GridLayoutGroup>();
        g.cellSize = {100, 50};
        g.spacing = {10, 5};
        g.padding.left = g.padding.top = 10;
        // The 1 x 1 size is only a placeholder, because the grid gives each tile the cell size.
        for (int i = 0; i < 5; ++i) Box(*grid, "T" + std::to_string(i), 1, 1);
    });
    world.RunFrames(1);
    // Two columns need 10 + 100 + 10 + 100 = 220 of the 230 available, and a third would need 330.
    // Rows are 50 + 5 = 55 apart.
    EXPECT_EQ(DumpChildren(*grid), "T0 10 10 100 50\nT1 120 10 100 50\nT2 10 65 100 50\nT3 120 65 100 50\n"
                                   "T4 10 120 100 50\n");

    grid->SetSizeDelta({340, 300}); // room for a third column
    world.RunFrames(1);
    EXPECT_EQ(DumpChildren(*grid), "T0 10 10 100 50\nT1 120 10 100 50\nT2 230 10 100 50\nT3 10 65 100 50\n"
                                   "T4 120 65 100 50\n");

    auto& g = *grid->GetComponent<GridLayoutGroup>();
    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = 2;
    g.startCorner = GridLayoutGroup::Corner::UpperRight;
    g.childAlignment = TextAnchor::UpperCenter;
    // The settings above are plain field writes, so the group is marked dirty explicitly before
    // the next frame is expected to show them.
    g.SetDirty();
    world.RunFrames(1);
    // Two columns of 210 centred in 340 (+10 padding, halved surplus), mirrored from the right.
    EXPECT_EQ(DumpChildren(*grid), "T0 180 10 100 50\nT1 70 10 100 50\nT2 180 65 100 50\nT3 70 65 100 50\n"
                                   "T4 180 120 100 50\n");
}

TEST_F(LayoutTest, ContentSizeFitterWrapsALayoutGroupAndFollowsItsChildren) {
    Node* panel = nullptr;
    Node* item = nullptr;
    // The resize handler writes here by reference, so this variable has to stay in scope while
    // frames run.
    Vector2 notified{};
    Subscription sub;
    world.BuildScene([&](Scene& s) {
        Node& canvas = uitest::MakeCanvas(s);
        panel = &Box(canvas, "Panel", 10, 10);
        panel->SetPivot({0, 1});
        auto& v = panel->AddComponent<VerticalLayoutGroup>();
        v.padding = {5, 5, 8, 8};
        v.spacing = 2;
        v.childForceExpandWidth = v.childForceExpandHeight = false;
        auto& fit = panel->AddComponent<ContentSizeFitter>();
        fit.horizontalFit = fit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        sub = panel->AddComponent<ResizeNotifier>().onResize.Subscribe([&](Vector2 size) { notified = size; });
        Box(*panel, "A", 80, 20);
        item = &Box(*panel, "B", 50, 30);
    });
    world.RunFrames(1);
    // Width is the widest child plus side padding, 80 + 5 + 5 = 90. Height is the sum of the
    // children, one spacing and the vertical padding, 20 + 30 + 2 + 8 + 8 = 68.
    EXPECT_EQ(panel->rect().size(), (Vector2{90, 68}));
    EXPECT_EQ(notified, (Vector2{90, 68}));

    item->SetSizeDelta({120, 10});
    world.RunFrames(1);
    // B is now the widest child, so the width is 120 + 10 = 130, and the height drops to 20 + 10 +
    // 2 + 16 = 48.
    EXPECT_EQ(panel->rect().size(), (Vector2{130, 48}));
    EXPECT_EQ(notified, (Vector2{130, 48}));
}

TEST_F(LayoutTest, TextReportsItsPreferredSizeAndWrapsUnderAFitter) {
    Text* label = nullptr;
    world.BuildScene([&](Scene& s) {
        Node& canvas = uitest::MakeCanvas(s);
        Node& n = Box(canvas, "Label", 1000, 10);
        label = &n.AddComponent<Text>();
        label->SetFontSize(20);
        label->SetText("Hello");
        n.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    });
    world.RunFrames(1);
    const float oneLine = label->node().rect().height;
    EXPECT_GT(oneLine, 15.0f);
    const float width = label->preferredWidth();
    EXPECT_GT(width, 30.0f);
    EXPECT_LT(width, 80.0f);

    label->SetText("Hello Hello Hello Hello");
    // Two and a half word widths hold two words and the space between them but not a third, so
    // four words make two lines. The height of 10 is replaced by the fitter.
    label->node().SetSizeDelta({width * 2.5f, 10});
    world.RunFrames(1);
    EXPECT_NEAR(label->node().rect().height, oneLine * 2, 2.0f); // wrapped into two lines
    // Measures a string passed in, not the label's current text, so it still matches the width
    // taken when the label read just "Hello".
    EXPECT_NEAR(label->GetPreferredWidth("Hello"), width, 0.5f);
}

// The player's text size grows every label and lays it out again at once; icons keep their size.
TEST_F(LayoutTest, TheTextScaleGrowsEveryLabelAndItsFittedBoxButNotIcons) {
    Text* label = nullptr;
    Text* icon = nullptr;
    world.BuildScene([&](Scene& s) {
        Node& canvas = uitest::MakeCanvas(s);
        Node& n = Box(canvas, "Label", 1000, 10);
        label = &n.AddComponent<Text>();
        label->SetFontSize(20);
        label->SetText("Hello");
        n.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        Node& hidden = Box(canvas, "Icon", 100, 100);
        icon = &hidden.AddComponent<Text>();
        // The icon is an ordinary Text with no explicit opt-out from scaling; choosing the icon
        // font is what sets it apart from the label.
        icon->SetFont(platform::FontLibrary::kIconFont);
        icon->SetFontSize(40);
        icon->SetText("\xEE\x85\xA7");
    });
    world.RunFrames(1);
    const float height = label->node().rect().height, width = label->preferredWidth();
    // Confirms that the scale starts at 1, without which the height and width just taken would be
    // no baseline for the factors below.
    EXPECT_FLOAT_EQ(label->shownFontSize(), 20.0f);

    platform::TextScale::Set(1.5f);
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(label->shownFontSize(), 30.0f);
    EXPECT_EQ(label->fontSize(), 20) << "the set size stays what the screen asked for";
    EXPECT_NEAR(label->node().rect().height, height * 1.5f, 2.0f) << "the fitted box grew in the next frame";
    EXPECT_NEAR(label->preferredWidth(), width * 1.5f, 2.0f);
    EXPECT_FLOAT_EQ(icon->shownFontSize(), 40.0f);

    platform::TextScale::Set(1.0f);
    world.RunFrames(1);
    EXPECT_NEAR(label->node().rect().height, height, 0.01f) << "back at the normal size, exactly as before";
}

TEST_F(LayoutTest, ForceRebuildShowsANewSizeInTheSameFrame) {
    Node* row = nullptr;
    world.BuildScene([&](Scene& s) {
        row = &Box(uitest::MakeCanvas(s), "Row", 200, 20);
        auto& h = row->AddComponent<HorizontalLayoutGroup>();
        h.childForceExpandWidth = false;
        Box(*row, "A", 50, 20);
        Box(*row, "B", 50, 20);
    });
    world.RunFrames(1);
    row->Find("A")->SetSizeDelta({70, 20});
    // No frame runs between the size change and the check, so the new positions can only come from
    // this call. B moves from 50 to 70, directly after the wider A.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    EXPECT_EQ(DumpChildren(*row), "A 0 0 70 20\nB 70 0 50 20\n");
}

TEST(CanvasScalerTest, ScaleMatchesReferenceByWidthHeightBlend) {
    CanvasScaler scaler;
    scaler.referenceResolution = {1080, 1920};
    struct Case {
        float w, h, match, expected;
    };
    const Case cases[] = {
        {1080, 1920, 0.5f, 1.0f},
        {540, 960, 0.5f, 0.5f},
        {1080, 1080, 0.0f, 1.0f},                      // width match ignores the height
        {1080, 1080, 1.0f, 0.5625f},                   // height match ignores the width
        {2160, 1080, 0.5f, std::sqrt(2.0f * 0.5625f)}, // geometric blend of 2 and 0.5625
        {0, 0, 0.5f, 1.0f},
    };
    // Each axis gives a ratio of window to reference, and the match value weights them as
    // exponents. For 2160 x 1080 at 0.5 that is sqrt(2 * 0.5625), about 1.06, where a plain
    // average would give 1.28. An empty window yields 1 instead of 0.
    for (const Case& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ComputeScale(c.w, c.h), c.expected, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
    }
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 2;
    // In this mode the window size and the reference resolution play no part, and the fixed factor
    // comes back unchanged.
    EXPECT_EQ(scaler.ComputeScale(100, 100), 2.0f);
}

TEST_F(LayoutTest, RootCanvasFollowsTheWindowThroughItsScaler) {
    Node* canvas = nullptr;
    world.BuildScene([&](Scene& s) {
        canvas = &uitest::MakeCanvas(s);
        auto& scaler = canvas->AddComponent<CanvasScaler>();
        scaler.referenceResolution = {200, 150};
        scaler.matchWidthOrHeight = 1;
    });
    world.RunFrames(1);
    // Matching height only, the scale is 300 / 150 = 2, and the canvas measures the window divided
    // by it: 400 / 2 by 300 / 2.
    EXPECT_EQ(canvas->rect().size(), (Vector2{200, 150}));
    EXPECT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 2.0f);
    EXPECT_EQ(canvas->TransformPoint({0, 0}).xy(), (Vector2{200, 150})); // surface origin at the centre

    Screen::SetSize(300, 600);
    world.RunFrames(1);
    // The scale becomes 600 / 150 = 4, so the height stays at the reference 150 while the width
    // shrinks to 300 / 4 = 75.
    EXPECT_EQ(canvas->rect().size(), (Vector2{75, 150}));
    // World corners are in window pixels, so the corner opposite the origin equals the full window
    // size whatever the scale.
    EXPECT_EQ(canvas->GetWorldCorners()[2].xy(), (Vector2{300, 600}));
}

} // namespace
