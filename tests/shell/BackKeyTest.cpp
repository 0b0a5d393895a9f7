// Back key dispatch to the topmost handler and the double-Back quit.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/sdk/Toast.h"
#include "shell/BackKeyEvent.h"
#include "shell/MyLang.h"
#include "shell/NativeShowToast.h"
#include "shell/QuitOnDoubleBackKey.h"
#include "shell/ShellTestScenes.h"

using pellamo::BackKeyEvent;

namespace {

// Builds one screen on which tests stack handlers. A handler takes its level in its first frame,
// so the order of adding and running frames decides which is topmost.
class BackKeyTest : public WorldTest {
protected:
    platform::Node& Root() {
        // Built on first use, so a derived fixture's SetUp and the test body share the same scene.
        if (!root_) root_ = world.BuildScene([](platform::Scene& s) { s.CreateRoot("Screen"); }).roots().front().get();
        return *root_;
    }
    BackKeyEvent& AddHandler(const std::string& name, int& counter) {
        auto& handler = Root().AddChild(name).AddComponent<BackKeyEvent>();
        // The counter is captured by reference and must outlive the last press sent to this
        // handler.
        handler.backKeyEvent.push_back([&counter] { ++counter; });
        return handler;
    }
    shelltest::BackKeyPresser back;
    platform::Node* root_ = nullptr;
};

TEST_F(BackKeyTest, BackReachesOnlyTheTopmostHandlerThenTheOneBelow) {
    int screen = 0, popup = 0;
    AddHandler("Screen", screen);
    // Running a frame between the two handlers fixes their order: Screen takes level 1, then Popup
    // level 2.
    world.RunFrames(1);
    auto& top = AddHandler("Popup", popup);
    world.RunFrames(1);
    EXPECT_EQ(BackKeyEvent::backKeyLevel(), 2);

    back.Press(world);
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(screen, 0);

    platform::Node::Destroy(&top.node());
    // The level is given back by the time this frame ends, which makes Screen topmost again.
    world.RunFrames(1);
    EXPECT_EQ(BackKeyEvent::backKeyLevel(), 1);
    back.Press(world);
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(screen, 1);
}

TEST_F(BackKeyTest, IgnoreKeyLevelReactsUnderAPopupAndNoPressMeansNoCall) {
    int always = 0, popup = 0;
    // Set before the handler's first frame. Always lies below Popup, yet one press reaches both.
    AddHandler("Always", always).ignoreKeyLevel = true;
    AddHandler("Popup", popup);
    world.RunFrames(3);
    EXPECT_EQ(always + popup, 0);
    back.Press(world);
    EXPECT_EQ(always, 1);
    EXPECT_EQ(popup, 1);
}

TEST_F(BackKeyTest, AHandlerDestroyedBeforeItsFirstFrameGivesNoLevelBack) {
    int a = 0, b = 0;
    AddHandler("Screen", a);
    world.RunFrames(1);
    auto& never = AddHandler("Never Started", b);
    // This handler never took a level. Giving one back anyway would drop the count to 0 while
    // Screen still holds its own.
    platform::Node::Destroy(&never.node());
    world.RunFrames(1);
    EXPECT_EQ(BackKeyEvent::backKeyLevel(), 1);
}

class DoubleBackTest : public BackKeyTest {
protected:
    void SetUp() override {
        auto& quit = Root().AddChild("Quit");
        quit.AddComponent<pellamo::NativeShowToast>();
        quit.AddComponent<pellamo::QuitOnDoubleBackKey>();
        // Lets both components start before a test presses Back.
        world.RunFrames(2);
    }
    bool Quit() { return world.engine().quitRequested(); }
};

TEST_F(DoubleBackTest, TwoPressesWithinHalfASecondQuit) {
    back.Press(world);
    // Places the second press about 0.4 s after the first, inside the half second.
    world.RunFor(0.4 - TestWorld::kFrameStep);
    EXPECT_FALSE(Quit());
    back.Press(world);
    EXPECT_TRUE(Quit());
    // The second press also cancels the hint, which would appear at 0.5 s.
    EXPECT_EQ(platform::Toast::ShownCount(), 0);
}

TEST_F(DoubleBackTest, PressesSixTenthsApartDoNotQuitAndTheToastShowsAfterHalfASecond) {
    back.Press(world);
    // Stops two frames short of 0.5 s; the three frames that follow cross it, which pins the
    // toast's moment closely.
    world.RunFor(0.5 - 2 * TestWorld::kFrameStep);
    EXPECT_EQ(platform::Toast::ShownCount(), 0);
    world.RunFor(3 * TestWorld::kFrameStep);
    EXPECT_EQ(platform::Toast::CurrentText(), pellamo::MyLang::Get("PressAgainToExit"));
    // The waits add up to 0.6 s less one frame.
    world.RunFor(0.1 - 2 * TestWorld::kFrameStep);
    back.Press(world);
    EXPECT_FALSE(Quit());
    // That press armed again; a quick second one now quits.
    world.RunFor(0.2);
    back.Press(world);
    EXPECT_TRUE(Quit());
}

TEST_F(DoubleBackTest, WithAPopupOpenBackNeverArmsTheQuit) {
    int popup = 0;
    AddHandler("Popup", popup);
    // The popup needs this frame to take the top level; without it the presses could reach the
    // quit handler.
    world.RunFrames(1);
    back.Press(world);
    back.Press(world);
    EXPECT_FALSE(Quit());
    EXPECT_EQ(popup, 2);
    // Longer than the half second after which an armed press would show its toast.
    world.RunFor(1.0);
    EXPECT_EQ(platform::Toast::ShownCount(), 0);
}

TEST_F(DoubleBackTest, TheToastGoesAwayAfterTwoSeconds) {
    back.Press(world);
    world.RunFor(0.6);
    EXPECT_FALSE(platform::Toast::CurrentText().empty());
    // The toast appeared at about 0.5 s and is counted from 0.6 s, so this wait surely covers its
    // whole duration.
    world.RunFor(platform::Toast::kDuration + 0.1);
    EXPECT_TRUE(platform::Toast::CurrentText().empty());
}

} // namespace
