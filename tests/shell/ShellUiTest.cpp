// Shell parts that live on the UI toolkit: the main UI root, the fade overlay's place above every
// popup, text truncation and the unsafe-area spacer.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "shell/MainUiRoot.h"
#include "shell/MainUiRootException.h"
#include "shell/ResizeEvent.h"
#include "shell/SceneLoader.h"
#include "shell/ShellTestScenes.h"
#include "shell/TextTruncator.h"
#include "shell/Transition.h"
#include "shell/UnsafeAreaSpace.h"

namespace {

// Has no SetUp of its own: each test creates the roots it needs in the active scene. They are made
// outside a scene build, so a component's Awake runs inside AddComponent and what it throws
// reaches the test directly.
class ShellUiTest : public WorldTest {
protected:
    platform::Node& Canvas(const std::string& name = "Canvas") {
        platform::Node& root = world.scenes().ActiveScene().CreateRoot(name);
        root.AddComponent<platform::Canvas>();
        root.AddComponent<pellamo::ResizeEvent>();
        return root;
    }
};

TEST_F(ShellUiTest, MainUiRootRegistersOnceAndClearsWhenDestroyed) {
    auto& root = Canvas();
    root.AddComponent<pellamo::MainUiRoot>();
    EXPECT_EQ(pellamo::MainUiRoot::instanceNode(), &root);
    // The first root is still alive, so the second registration is refused.
    EXPECT_THROW(Canvas("Second").AddComponent<pellamo::MainUiRoot>(), pellamo::MainUiRootException);
    platform::Node::Destroy(&root);
    // Destroy takes effect with the next frame, so the registration is checked only after it.
    world.RunFrames(1);
    // With no root registered the answer is null and a log line, not an exception.
    EXPECT_EQ(pellamo::MainUiRoot::instance(), nullptr);
    EXPECT_TRUE(world.LogContains("no main UI root is registered"));
    auto& plain = world.scenes().ActiveScene().CreateRoot("No Canvas");
    // No root is registered at this point, so this exception cannot come from the duplicate check;
    // the missing canvas causes it.
    EXPECT_THROW(plain.AddComponent<pellamo::MainUiRoot>(), pellamo::MainUiRootException);
}

TEST_F(ShellUiTest, TheFadeOverlayIsDrawnAboveEveryPopup) {
    shelltest::RegisterEmptyScenes(world);
    world.scenes().Register("Popup Scene", [](platform::Scene& scene) {
        auto& popup = scene.CreateRoot("Popup");
        // Well above the default order but below the overlay's 100.
        popup.AddComponent<platform::Canvas>().sortingOrder = 50;
        auto& red = popup.AddChild("Red");
        // Anchors at opposite corners with a zero size delta stretch the image over the whole
        // canvas, so red would fill the sampled centre pixel if the popup were on top.
        red.SetAnchorMin({0, 0});
        red.SetAnchorMax({1, 1});
        red.SetSizeDelta({0, 0});
        red.AddComponent<platform::UiImage>().color = {1, 0, 0, 1};
    });
    world.scenes().LoadSceneImmediate("Popup Scene");
    world.RunFrames(1);
    pellamo::SceneLoader::LoadScene(pellamo::Scenes::PuzzlePlay);
    // Stops at the first fully covered frame, about 18 frames in. Running on would load the next
    // scene and take the popup away before the pixels are read.
    for (int i = 0; i < 40 && pellamo::Transition::OverlayAlpha() < 1.0f; ++i) world.RunFrames(1);
    ASSERT_FLOAT_EQ(pellamo::Transition::OverlayAlpha(), 1.0f);
    const auto* overlay = pellamo::Transition::OverlayRoot()->GetComponent<platform::Canvas>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->sortingOrder, 100);
    // The last canvas in this list is drawn last and so lies on top.
    EXPECT_EQ(platform::Canvas::CanvasesInDrawOrder().back(), overlay);

    const platform::Image frame = world.ReadPixels();
    ASSERT_FALSE(frame.Empty());
    const platform::Color32 centre = frame.At(frame.Width() / 2, frame.Height() / 2);
    // As bytes the cover is about 26, 51 and 77, while the popup's red would read 255, 0, 0. The
    // tolerance of 2 absorbs rounding.
    const platform::Color32 cover = platform::Color{0.1f, 0.2f, 0.3f, 1.0f}.ToColor32();
    EXPECT_NEAR(centre.r, cover.r, 2);
    EXPECT_NEAR(centre.g, cover.g, 2);
    EXPECT_NEAR(centre.b, cover.b, 2);
}

class TextTruncatorTest : public ShellUiTest {
protected:
    // A label of `width` units with a TextTruncator; answers the truncator.
    pellamo::TextTruncator& Label(float width) {
        auto& node = Canvas().AddChild("Label");
        node.SetSizeDelta({width, 60});
        auto& text = node.AddComponent<platform::Text>();
        text.SetFontSize(32);
        // Without wrapping, a long text can only grow sideways, which is the width the truncator
        // has to keep within.
        text.SetWrap(false);
        label = &text;
        // Comes after the text component, so the truncator finds its label on the same node.
        return node.AddComponent<pellamo::TextTruncator>();
    }
    platform::Text* label = nullptr;
};

TEST_F(TextTruncatorTest, ShortensOnlyWhatDoesNotFit) {
    auto& truncator = Label(2000);
    truncator.SetText("Sunny meadow");
    EXPECT_EQ(label->text(), "Sunny meadow");

    // Measuring the text first keeps the test independent of the font: one unit less than this
    // width is just too narrow.
    const float full = label->GetPreferredWidth("Sunny meadow");
    truncator.node().SetSizeDelta({full - 1, 60});
    // No frame has run since the resize, so the truncator is called by hand.
    truncator.Truncate();
    const std::string shown = label->text();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 2), "..");
    // The whole text with dots has 14 characters. Being shorter than that proves letters were cut
    // and the dots were not simply appended.
    EXPECT_LT(shown.size(), std::string("Sunny meadow..").size());
    EXPECT_LE(label->GetPreferredWidth(shown), full - 1);

    truncator.node().SetSizeDelta({1, 60});
    truncator.Truncate();
    // Not even one letter fits into 1 unit, yet the first character and the dots remain as the
    // shortest form.
    EXPECT_EQ(label->text(), "S..");
}

TEST_F(TextTruncatorTest, CutsWholeCharactersAndFollowsResizes) {
    auto& truncator = Label(1);
    // Each of these syllables takes three bytes in UTF-8. A cut counted in bytes could split one
    // and leave invalid text.
    truncator.SetText("가나다라마바사");
    EXPECT_EQ(label->text(), "가..");
    truncator.node().SetSizeDelta({4000, 60});
    world.RunFrames(1);
    // The full text can return because the truncator works from its stored original and not from
    // the shortened label.
    EXPECT_EQ(label->text(), "가나다라마바사");
}

TEST_F(TextTruncatorTest, AMissingLabelIsLoggedAndNothingChanges) {
    auto& truncator = Canvas().AddChild("Bare").AddComponent<pellamo::TextTruncator>();
    truncator.SetText("anything");
    EXPECT_TRUE(world.LogContains("the text label was not found"));
    // The text is not stored either: SetText gives up before it changes anything.
    EXPECT_TRUE(truncator.originalText.empty());
}

TEST_F(ShellUiTest, UnsafeAreaSpacerTakesTheInsetInUiUnits) {
    platform::Screen::SetSize(2160, 3840);
    auto& root = Canvas();
    root.AddComponent<platform::CanvasScaler>().referenceResolution = {1080, 1920};
    auto& top = root.AddChild("Top");
    top.AddComponent<platform::LayoutElement>();
    // Keeps the default kind, which is the top inset.
    top.AddComponent<pellamo::UnsafeAreaSpace>();
    auto& bottom = root.AddChild("Bottom");
    bottom.AddComponent<platform::LayoutElement>();
    bottom.AddComponent<pellamo::UnsafeAreaSpace>().unsafeAreaKind = pellamo::UnsafeAreaKind::BottomUnsafeArea;
    world.RunFrames(2);
    EXPECT_FLOAT_EQ(top.GetComponent<platform::LayoutElement>()->minHeight(), 0.0f) << "no notch, no space";
    EXPECT_FLOAT_EQ(bottom.GetComponent<platform::LayoutElement>()->minHeight(), 0.0f);

    // The safe area starts 50 pixels above the bottom edge and is 3670 pixels high. On a screen
    // 3840 pixels high that would leave 120 at the top.
    pellamo::UnsafeAreaSpace::SetSafeAreaSource([] { return platform::Rect{0, 50, 2160, 3840 - 50 - 120}; });
    platform::Screen::SetSize(2160, 3841); // a resize makes the spacers look again
    world.RunFrames(2);
    // The resize added one pixel, so the top inset is 3841 - 50 - 3670 = 121 pixels. The canvas
    // scale is 2160 / 1080 = 2, which makes 60.5 units; the bottom is 50 / 2 = 25.
    EXPECT_NEAR(top.GetComponent<platform::LayoutElement>()->minHeight(), 60.5f, 0.1f);
    EXPECT_NEAR(bottom.GetComponent<platform::LayoutElement>()->minHeight(), 25.0f, 0.1f);
}

} // namespace
