// Input: per-frame touch, mouse and key state, the screen-to-world conversion, SDL translation
// (finger indices, touch-made mouse events, window size, lifecycle).

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/input/FileDrop.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputSource.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

class InputTest : public WorldTest {};

// world.Press makes its touch visible without a further RunFrames, while events put straight into
// Input are looked at only after the next frame has run.
TEST_F(InputTest, TouchesReportPhaseAndMovementSinceLastFrame) {
    world.Press(0, 100, 200);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Pointer positions come in with y growing downwards from the top of a 1920 high screen, so
    // 200 from the top becomes 1720 from the bottom.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 1920 - 200)) << "world space, origin bottom-left";
    // Several moves within one frame add up to one movement.
    Input::InjectPointer(0, PointerPhase::Move, {110, 200});
    // The finger goes from (100, 200) to (130, 180) in total. The smaller y means upwards, so
    // after the flip the movement is (+30, +20), and the stop at (110, 200) leaves no trace.
    Input::InjectPointer(0, PointerPhase::Move, {130, 180});
    world.RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 20));
    EXPECT_EQ(Input::pointerEvents().size(), 1u) << "a run of moves is queued once";
    world.RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
    // A lifted finger stays in the list as Ended so that game code can react to it. The next frame
    // drops it.
    world.Release(0);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    world.RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MouseIsPointerMinusOneAndNeverATouch) {
    // The mouse shares the pointer route with fingers but must not raise touchCount, or code that
    // handles both would act twice on one click.
    world.Press(kMousePointerId, 10, 20);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(PointerButton::Left));
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 1900));
    // The press edge lasts a single frame while the held state goes on until release.
    world.RunFrames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(PointerButton::Left));
    EXPECT_TRUE(Input::GetMouseButton(PointerButton::Left));
    world.Wheel(10, 20, 2);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 2));
    world.RunFrames(1);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

TEST_F(InputTest, EscapeAndAndroidBackAreTheBackKeyForOneFrame) {
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        Input::InjectKey(key, true);
        world.RunFrames(1);
        EXPECT_TRUE(Input::GetBackKeyDown());
        Input::InjectKey(key, true); // key repeat
        world.RunFrames(1);
        EXPECT_FALSE(Input::GetBackKeyDown()) << "held is not down again";
        // Each round ends with a release, so the second key starts with no back key held.
        Input::InjectKey(key, false);
        world.RunFrames(1);
    }
    // A letter key is no back key, and it adds nothing to inputString by itself: only the injected
    // text does.
    Input::InjectKey(SDLK_a, true);
    Input::InjectText("é");
    world.RunFrames(1);
    EXPECT_FALSE(Input::GetBackKeyDown());
    EXPECT_EQ(Input::inputString(), "é");
}

TEST_F(InputTest, WithMultiTouchOffOnlyTheFirstFingerCounts) {
    Input::SetMultiTouchEnabled(false);
    world.Press(0, 100, 100);
    world.Press(1, 500, 500);
    EXPECT_EQ(Input::touchCount(), 1);
    world.Release(1);
    world.Release(0);
    // Both fingers are lifted and a frame is run before the setting changes, so no old touch can
    // count towards the two expected below.
    world.RunFrames(1);
    Input::SetMultiTouchEnabled(true);
    world.Press(3, 100, 100);
    world.Press(4, 200, 100);
    EXPECT_EQ(Input::touchCount(), 2);
}

// Builds a finger event the way SDL sends it, with x and y as fractions of the window from its top
// left corner. The empty braces zero the fields not set here.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST_F(InputTest, SdlFingersGetTheLowestFreeIndexAndTouchMadeMouseEventsAreDropped) {
    // Indices follow the order of arrival, not the size of SDL's id: 9001 gets 0 and 77 gets 1.
    SdlInputSource::Translate(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f));
    SdlInputSource::Translate(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.0f));
    SDL_Event fake{};
    fake.type = SDL_MOUSEBUTTONDOWN;
    // SDL puts this id on mouse events it makes from touches. Letting them through would report
    // one finger as a touch and also as a left click.
    fake.button.which = SDL_TOUCH_MOUSEID;
    fake.button.button = SDL_BUTTON_LEFT;
    SdlInputSource::Translate(fake);
    world.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(540, 960));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // On the 1080 x 1920 screen 0.25 of the width is 270, and y 0 at the top edge becomes 1920.
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(270, 1920));
    EXPECT_FALSE(Input::GetMouseButton(PointerButton::Left));

    SdlInputSource::Translate(Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
    // One frame reports the lifted finger as Ended and the second removes it, which frees index 0.
    world.RunFrames(2);
    SdlInputSource::Translate(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
    world.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    // The remaining finger keeps index 1 but is now first in the list. Position in the list and
    // fingerId are therefore different things.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "a new finger reuses the freed index";
}

// Writes each callback down as a word, so one comparison covers both which callbacks came and
// their order.
struct LifecycleProbe : Component {
    std::vector<std::string> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
};

TEST_F(InputTest, LifecycleAndWindowEventsReachComponentsAndScreen) {
    LifecycleProbe* probe = nullptr;
    world.BuildScene([&](Scene& scene) { probe = &scene.CreateRoot("Probe").AddComponent<LifecycleProbe>(); });
    // Fills the window fields for every type. For events that are not window events they stay
    // zero.
    auto send = [](Uint32 type, Uint8 windowEvent = 0, int w = 0, int h = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        e.window.data1 = w;
        e.window.data2 = h;
        SdlInputSource::Translate(e);
    };
    // No frame runs between these calls and the expectations, so the callbacks have to arrive from
    // within Translate.
    send(SDL_APP_WILLENTERBACKGROUND);
    send(SDL_APP_DIDENTERFOREGROUND);
    send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1080);
    send(SDL_QUIT);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"pause", "resume", "blur", "focus", "quit"}));
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    EXPECT_TRUE(world.engine().quitRequested());
}

// A file dropped on the window reaches whoever takes dropped files, and SDL's copy of the path
// is ours to free (the sanitizer build would see it leak).
TEST_F(InputTest, ADroppedFileIsHandedOnWithItsPath) {
    std::vector<std::string> dropped;
    // The handler holds a reference to a local vector, so it has to be taken off again before this
    // test returns.
    FileDrop::SetHandler([&](const std::string& path) { dropped.push_back(path); });
    SDL_Event event{};
    event.type = SDL_DROPFILE;
    event.drop.file = SDL_strdup("/home/player/Pictures/Beach day.jpg");
    EXPECT_TRUE(SdlInputSource::Translate(event));
    FileDrop::SetHandler(nullptr);
    // The first path was given away with the first event, so the reused event needs a string of
    // its own.
    event.drop.file = SDL_strdup("/home/player/nobody.png");
    EXPECT_TRUE(SdlInputSource::Translate(event)); // nobody listens: logged, ignored
    EXPECT_EQ(dropped, std::vector<std::string>{"/home/player/Pictures/Beach day.jpg"});
    EXPECT_TRUE(world.LogContains("FileDrop: nobody takes dropped files"));
}

} // namespace
