#include "platform/input/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/ProcessLocal.h"
#include "platform/core/Screen.h"
#include "platform/input/FileDrop.h"
#include "platform/input/Input.h"
#include "platform/render/FrameChangeDetector.h"

namespace platform {
namespace {

// Two parallel vectors, so both must grow together. They do not shrink when a finger lifts,
// because the position in them is the finger index that other fingers may still be using.
struct FingerMap {
    std::vector<SDL_FingerID> slots; ///< index = finger index; 0 marks a free slot
    // This flag alone decides whether a slot is taken: freeing a finger leaves its old id in
    // slots, so an id may be compared only where the flag is set.
    std::vector<bool> used;
};

FingerMap& Fingers() {
    static ProcessLocal<FingerMap> map;
    return *map;
}

// Looks the finger up first and takes a slot only when `create` is set. With fingers A and B down
// as 0 and 1, lifting A and then landing C gives C index 0, while B stays 1.
int FingerIndex(SDL_FingerID id, bool create) {
    auto& m = Fingers();
    for (size_t i = 0; i < m.slots.size(); ++i)
        if (m.used[i] && m.slots[i] == id) return static_cast<int>(i);
    if (!create) return -1;
    auto freeSlot = std::find(m.used.begin(), m.used.end(), false);
    // Worked out before the push_back below, which invalidates the iterator. With no free slot it
    // equals the old size, which is just where the new entry lands.
    const auto index = static_cast<size_t>(freeSlot - m.used.begin());
    if (freeSlot == m.used.end()) {
        m.slots.push_back(id);
        m.used.push_back(true);
    } else {
        m.slots[index] = id;
        m.used[index] = true;
    }
    return static_cast<int>(index);
}

void FreeFinger(int index) {
    auto& m = Fingers();
    // The range check lets the -1 of an unknown finger pass through harmlessly.
    if (index >= 0 && static_cast<size_t>(index) < m.used.size()) m.used[static_cast<size_t>(index)] = false;
}

// Mouse coordinates are window points; on high-density displays the drawable has more pixels.
Vector2 PixelsFromPoints(Uint32 windowId, float x, float y) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) return {x, y};
    int pw = 0, ph = 0, w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    // A window with no size would make the scaling below divide by zero.
    if (w <= 0 || h <= 0) return {x, y};
    // A window 800 points wide with 1600 pixels turns x = 100 into 200. The y axis is only scaled
    // here, not turned over.
    return {x * static_cast<float>(pw) / static_cast<float>(w), y * static_cast<float>(ph) / static_cast<float>(h)};
}

// Anything unrecognised comes out as Left, so callers must filter with IsKnownButton first, or a
// side button would act as a left click.
PointerButton ButtonOf(Uint8 sdlButton) {
    if (sdlButton == SDL_BUTTON_RIGHT) return PointerButton::Right;
    if (sdlButton == SDL_BUTTON_MIDDLE) return PointerButton::Middle;
    return PointerButton::Left;
}

bool IsKnownButton(Uint8 b) {
    return b == SDL_BUTTON_LEFT || b == SDL_BUTTON_RIGHT || b == SDL_BUTTON_MIDDLE;
}

} // namespace

void SdlInputSource::Install(Engine& engine, bool pollSdl) {
    // Touches stay touches and the mouse stays the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Phones and tablets have no pointer that hovers; the wheel rules check this.
    Input::SetMousePresent(std::string_view(SDL_GetPlatform()) != "Android");
    engine.SetPlatformEventsPhase([pollSdl] {
        if (pollSdl) PollEvents();
        Input::BeginFrame();
    });
}

void SdlInputSource::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Translate(event);
}

bool SdlInputSource::Translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
        const Vector2 p = PixelsFromPoints(event.motion.windowID, static_cast<float>(event.motion.x),
                                           static_cast<float>(event.motion.y));
        Input::InjectPointer(kMousePointerId, PointerPhase::Move, p);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID || !IsKnownButton(event.button.button)) return true;
        const Vector2 p = PixelsFromPoints(event.button.windowID, static_cast<float>(event.button.x),
                                           static_cast<float>(event.button.y));
        const auto phase = event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up;
        Input::InjectPointer(kMousePointerId, phase, p, ButtonOf(event.button.button));
        return true;
    }
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Input::InjectWheel(PixelsFromPoints(event.wheel.windowID, static_cast<float>(x), static_cast<float>(y)),
                           {event.wheel.preciseX * flip, event.wheel.preciseY * flip});
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        // A trackpad's fingers are not on the screen: only its pinch gesture counts.
        if (IsTrackpad(event.tfinger.touchId)) return true;
        return TranslateFinger(event.tfinger);
    case SDL_MULTIGESTURE:
        if (IsTrackpad(event.mgesture.touchId) && event.mgesture.dDist != 0.0f)
            Input::InjectPinch(event.mgesture.dDist);
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: Input::InjectKey(event.key.keysym.sym, event.type == SDL_KEYDOWN); return true;
    case SDL_TEXTINPUT: Input::InjectText(event.text.text); return true;
    case SDL_WINDOWEVENT: return TranslateWindowEvent(event.window);
    case SDL_DROPFILE:
        if (event.drop.file != nullptr) {
            const std::string path = event.drop.file;
            SDL_free(event.drop.file); // SDL hands the text over to us
            FileDrop::Deliver(path);
        }
        return true;
    // A phone may kill a backgrounded app without another word: both background events save.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: Engine::Get().SendApplicationPause(true); return true;
    case SDL_APP_DIDENTERFOREGROUND: Engine::Get().SendApplicationPause(false); return true;
    // Low memory often comes just before the system kills the app: save as a pause would.
    case SDL_APP_LOWMEMORY:
        Engine::Get().SendApplicationPause(true);
        Engine::Get().SendApplicationPause(false);
        return true;
    case SDL_APP_TERMINATING:
    case SDL_QUIT:
        Engine::Get().SendApplicationQuit();
        Engine::Get().RequestQuit();
        return true;
    default: return false;
    }
}

bool SdlInputSource::TranslateWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        SDL_Window* window = SDL_GetWindowFromID(event.windowID);
        int w = event.data1, h = event.data2;
        if (window) SDL_GetWindowSizeInPixels(window, &w, &h);
        Screen::SetSize(w, h);
        FrameChangeDetector::RequestRedraw();
        return true;
    }
    case SDL_WINDOWEVENT_FOCUS_GAINED: Engine::Get().SendApplicationFocus(true); return true;
    case SDL_WINDOWEVENT_FOCUS_LOST: Engine::Get().SendApplicationFocus(false); return true;
    // The window's pixels may be gone (uncovered, shown again): the still frame is drawn anew.
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED: FrameChangeDetector::RequestRedraw(); return true;
    default: return false;
    }
}

// A touch device that is not the screen (a trackpad). SDL resolves ids only with its video
// subsystem up; unknown devices count as the screen.
bool SdlInputSource::IsTrackpad(SDL_TouchID device) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(device);
    return type == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || type == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

// On a 1000 by 2000 pixel screen, a finger at (0.5, 0.25) becomes (500, 500). Only a down event
// may claim an index; motion and up events must find an existing one.
bool SdlInputSource::TranslateFinger(const SDL_TouchFingerEvent& event) {
    // SDL gives fingers as 0..1 of the window; Screen holds its size in pixels.
    const Vector2 p{event.x * static_cast<float>(Screen::width()), event.y * static_cast<float>(Screen::height())};
    if (event.type == SDL_FINGERDOWN) {
        Input::InjectPointer(FingerIndex(event.fingerId, true), PointerPhase::Down, p);
        return true;
    }
    const int index = FingerIndex(event.fingerId, false);
    // The finger's down event was not recorded, for instance because a reset cleared the table
    // while it was held, so there is no pointer to move or lift.
    if (index < 0) return true;
    Input::InjectPointer(index, event.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move, p);
    // Released after the Up has gone out under this index; the next finger to land may then reuse
    // the number.
    if (event.type == SDL_FINGERUP) FreeFinger(index);
    return true;
}

} // namespace platform
