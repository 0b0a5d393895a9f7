// Popups: counting from opening to destruction, the dimming layer directly under each popup and
// its fades, the sounds, the 0.5 s close, the message label and the opening animation.
#include <gtest/gtest.h>

#include <string>

#include "support/SoundJournal.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/OpenCloseTween.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "shell/MainUiRoot.h"
#include "shell/MyPopup.h"
#include "shell/MyPopupMessage.h"
#include "shell/MyPopupOpener.h"
#include "shell/TweenWhenShownDelay.h"
#include "support/TestWorld.h"
#include "scenes/MusicAndSounds.h"

using pellamo::MyPopup;

namespace {

// A popup as a scene would define it: a panel that grows in from nothing and shrinks away, with
// a message label.
MyPopup& PopupTemplate(platform::Node& parent) {
    platform::Node& popup = parent.AddChild("Popup");
    popup.SetSizeDelta({600, 400});
    popup.AddComponent<platform::UiImage>();
    auto& tween = popup.AddComponent<platform::OpenCloseTween>();
    // The closed pose has no width or height. The tests read the x scale to see how far the
    // opening or closing animation has got.
    tween.closedPose.scale = {0, 0, 1};
    // Both directions take 0.3 s, less than the 0.5 s a popup lives on after Close, so the
    // shrinking ends before the node is destroyed.
    tween.openDuration = tween.closeDuration = 0.3f;
    tween.openEase = platform::TweenEase::BackOut;
    popup.AddComponent<pellamo::TweenWhenShownDelay>();
    platform::Node& label = popup.AddChild("Message");
    label.AddComponent<platform::Text>();
    label.AddComponent<pellamo::MyPopupMessage>();
    // Added last, so the tween and the message label already exist on the node when this component
    // is created.
    return popup.AddComponent<MyPopup>();
}

// Every test starts with a canvas root that holds a Menu child and an opener able to build popups.
// Both pointers lead into the scene built by SetUp, so don't use them once another scene has
// replaced it.
class MyPopupTest : public WorldTest {
protected:
    void SetUp() override {
        world.BuildScene([this](platform::Scene& scene) {
            pellamo::AddMusicAndSounds(scene);
            root = &scene.CreateRoot("Canvas");
            root->AddComponent<platform::Canvas>();
            root->AddComponent<pellamo::MainUiRoot>();
            root->AddChild("Menu").AddComponent<platform::UiImage>();
            opener = &root->AddComponent<pellamo::MyPopupOpener>();
            opener->popupTemplate = PopupTemplate;
        });
    }
    // Checks neither the reference nor the component, so call it only while the layer is alive.
    static float Alpha(const platform::Ref<platform::Node>& layer) {
        return layer->GetComponent<platform::CanvasGroup>()->alpha;
    }

    platform::Node* root = nullptr;
    pellamo::MyPopupOpener* opener = nullptr;
};

TEST_F(MyPopupTest, TwoOpenPopupsCountTwoAndClosingOneCountsOneAfterHalfASecond) {
    MyPopup* first = opener->OpenPopup();
    MyPopup* second = opener->OpenPopup("Really?", nullptr);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(MyPopup::activePopupCount(), 2);
    // Each popup lies directly above its own dimming layer, the second pair above the first.
    const int firstIndex = first->node().GetSiblingIndex();
    const int secondIndex = second->node().GetSiblingIndex();
    // With Menu at index 0 the order from back to front is Menu, layer, first popup, layer, second
    // popup. The two indices differ, so these two lines look at two different layers.
    EXPECT_EQ(root->GetChild(firstIndex - 1)->name(), "PopupBackground");
    EXPECT_EQ(root->GetChild(secondIndex - 1)->name(), "PopupBackground");
    EXPECT_GT(secondIndex, firstIndex);
    EXPECT_EQ(root->GetChild(0)->name(), "Menu");
    EXPECT_EQ(testsupport::SoundCount("MyPopupOpen"), 0); // after the current update

    world.RunFrames(1);
    EXPECT_EQ(testsupport::SoundCount("MyPopupOpen"), 2);
    // Longer than the 0.3 s opening. BackOut overshoots its target on the way, so a scale read too
    // early could lie above 1.
    world.RunFor(0.45);
    EXPECT_FLOAT_EQ(Alpha(first->dimmingLayer), 1.0f);
    EXPECT_NEAR(first->node().localScale().x, 1.0f, 1e-4f); // grown in from scale 0

    // These references turn false when their target is destroyed, which the raw pointer cannot
    // show. They have to be taken before the popup goes.
    platform::Ref<platform::Node> firstLayer = first->dimmingLayer;
    platform::Ref<MyPopup> closing(first);
    MyPopup* closedWith = nullptr;
    first->Close([&](MyPopup& p) { closedWith = &p; });
    // No frame has run since Close, so the closing sound starts at once, unlike the opening sound.
    EXPECT_EQ(testsupport::SoundCount("MyPopupClose"), 1);
    world.RunFor(0.25);
    // At 0.25 s the layer is already fully clear while the 0.3 s shrinking is still under way.
    EXPECT_FLOAT_EQ(Alpha(firstLayer), 0.0f);
    EXPECT_LT(first->node().localScale().x, 0.5f); // its closing animation
    world.RunFor(0.2);
    // 0.45 s after Close the popup still counts and its callback has not run. The next step
    // reaches 0.55 s, just past the limit.
    EXPECT_EQ(MyPopup::activePopupCount(), 2);
    EXPECT_EQ(closedWith, nullptr);
    world.RunFor(0.1);
    // Only the addresses are compared here: the popup is destroyed by now, so first must not be
    // dereferenced.
    EXPECT_EQ(closedWith, first); // called with the popup, before it went
    EXPECT_FALSE(closing);
    EXPECT_FALSE(firstLayer);
    EXPECT_EQ(MyPopup::activePopupCount(), 1);
}

TEST_F(MyPopupTest, TheMessageIsShownAndTheStoredCallbackRunsOnASilentClose) {
    int closedCalls = 0;
    MyPopup* popup = opener->OpenPopup("Delete this puzzle?", [&](MyPopup&) { ++closedCalls; });
    world.RunFrames(2);
    EXPECT_EQ(popup->node().Find("Message")->GetComponent<platform::Text>()->text(), "Delete this puzzle?");
    popup->CloseSilent();
    // If this second call were honoured, the closing sound would be counted below or the callback
    // would run twice.
    popup->Close(); // already closing: ignored
    world.RunFor(0.55);
    EXPECT_EQ(closedCalls, 1);
    EXPECT_EQ(testsupport::SoundCount("MyPopupClose"), 0);
    EXPECT_EQ(MyPopup::activePopupCount(), 0);
}

TEST_F(MyPopupTest, APopupWithoutACloseAnimationLogsAndIsStillRemoved) {
    // Built by hand with neither a tween nor the opener, so the test has to call Open itself.
    platform::Node& bare = root->AddChild("Bare Popup");
    bare.AddComponent<platform::UiImage>();
    auto& popup = bare.AddComponent<MyPopup>();
    popup.Open("", nullptr);
    EXPECT_EQ(MyPopup::activePopupCount(), 1);
    EXPECT_EQ(bare.GetSiblingIndex(), root->Find("PopupBackground")->GetSiblingIndex() + 1);
    popup.Close();
    EXPECT_TRUE(world.LogContains("* Dialog Close: animation not defined!"));
    // The missing animation does not shorten or block the close: the popup and its layer go after
    // the same delay.
    world.RunFor(0.55);
    EXPECT_EQ(root->Find("Bare Popup"), nullptr);
    EXPECT_EQ(root->Find("PopupBackground"), nullptr);
    EXPECT_EQ(MyPopup::activePopupCount(), 0);
}

TEST_F(MyPopupTest, ASceneSwitchTakesItsPopupsOutOfTheCount) {
    opener->OpenPopup();
    opener->OpenPopup();
    // Neither popup is closed first, so the count can only drop because the old scene's nodes are
    // destroyed.
    world.BuildScene([](platform::Scene& scene) { scene.CreateRoot("Elsewhere"); }, "Other Scene");
    world.RunFrames(1);
    EXPECT_EQ(MyPopup::activePopupCount(), 0);
}

} // namespace
