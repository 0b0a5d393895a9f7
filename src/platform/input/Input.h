#pragma once
// Input: the process-wide input state of the current frame. Raw events (from SdlInputSource or
// from tests) queue up between frames; the platform-events phase applies them all at once in
// BeginFrame, so every reader in a frame sees the same touches, mouse, keys and text, and the
// EventSystem reads the same pointer events. Screen pixels (origin top-left) are converted to
// world space (origin bottom-left, y up) here and nowhere else.

#include <SDL_keycode.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/input/PointerInput.h"
#include "platform/input/Touch.h"

namespace platform {

class Input {
public:
    // ----- reading (valid during a frame) -----
    /// Fingers on the screen this frame, including ones that ended this frame.
    static const std::vector<Touch>& touches();
    /// Number of entries in touches().
    static int touchCount();
    /// The touch at `index` of touches(); `index` must be below touchCount().
    static const Touch& GetTouch(int index);
    /// The mouse position in world space; infinite while no mouse position is known.
    static Vector2 mousePosition();
    /// True while `button` is held.
    static bool GetMouseButton(PointerButton button);
    /// True when `button` went down this frame.
    static bool GetMouseButtonDown(PointerButton button);
    /// True when `button` went up this frame.
    static bool GetMouseButtonUp(PointerButton button);
    /// The wheel movement this frame (y up = away from the user, in notches).
    static Vector2 mouseScrollDelta();
    /// A trackpad pinch this frame: how much the fingers spread, as a share of the pad's size
    /// (positive apart, negative together); 0 without one. Touch screens report touches instead.
    static float pinchDelta();
    /// True when `key` went down this frame.
    static bool GetKeyDown(SDL_Keycode key);
    /// True while `key` is held.
    static bool GetKey(SDL_Keycode key);
    /// Text typed this frame (UTF-8).
    static const std::string& inputString();
    /// True when Escape or the Android Back key went down this frame.
    static bool GetBackKeyDown();
    /// The pointer events of this frame in arrival order (the EventSystem delivers them).
    static const std::vector<PointerInput>& pointerEvents();

    /// True when a mouse is attached (desktop); touch-only devices answer false.
    static bool mousePresent();
    /// Sets whether a mouse is attached.
    static void SetMousePresent(bool present);
    /// True when more than one finger is tracked; otherwise only the first finger down counts.
    static bool multiTouchEnabled();
    /// Switches multi-touch tracking.
    static void SetMultiTouchEnabled(bool enabled);

    // ----- feeding (between frames, or from the platform-events phase) -----
    /// Queues a pointer event at a screen pixel (origin top-left); id -1 is the mouse.
    static void InjectPointer(int id, PointerPhase phase, Vector2 screen, PointerButton button = PointerButton::Left);
    /// Queues a wheel movement at a screen pixel (y up = away from the user).
    static void InjectWheel(Vector2 screen, Vector2 delta);
    /// Queues a trackpad pinch step (see pinchDelta).
    static void InjectPinch(float spread);
    /// Queues a key going down or up.
    static void InjectKey(SDL_Keycode key, bool down);
    /// Queues typed text (UTF-8).
    static void InjectText(std::string_view utf8);

    /// Platform-events phase: forgets last frame's transient state, then applies every queued
    /// event in order.
    static void BeginFrame();
};

} // namespace platform
