#pragma once
// EventSystem: the one pointer-event dispatcher of a run. In the engine's input phase it takes
// the frame's engine pointer events from Input, in arrival order, and delivers them to the UI:
// the router does hit testing, press/release/click, enter/exit and scroll; the drag tracker does
// begin-drag/drag/drop/end-drag; the capture keeps each pointer's state apart.

#include <memory>
#include <vector>

#include "platform/input/PointerInput.h"
#include "platform/ui/DragTracker.h"
#include "platform/ui/PointerCapture.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RaycastResult.h"

namespace platform {

class Engine;

class EventSystem {
public:
    /// The process-wide dispatcher (created on first use, reset with the process state).
    static EventSystem& Get();
    /// Installs the engine's input phase: Get().Process(Input::pointerEvents()), then
    /// DeliverKeyboard().
    static void Install(Engine& engine);

    /// Delivers `events` in order.
    void Process(const std::vector<PointerInput>& events);
    /// Hands this frame's typed text, Backspace and Enter to the focused InputField, if any.
    static void DeliverKeyboard();

    /// Pixels a press must move before a drag begins (10 by default; a scene may raise it for
    /// dense screens).
    int pixelDragThreshold() const { return drags_.pixelDragThreshold; }
    /// Sets the drag threshold in pixels (negative counts as 0).
    void SetPixelDragThreshold(int pixels) { drags_.pixelDragThreshold = pixels < 0 ? 0 : pixels; }

    /// The current state of pointer `id`, or null when it has none (a finger not on the glass).
    const PointerEventData* GetPointerData(int id) const;
    /// True when pointer `id` is over some graphic that takes hits.
    bool IsPointerOverElement(int id) const;
    /// True while pointer `id` drags something.
    bool IsDragging(int id) const;
    /// Every hit at `point` (world space), front to back.
    static void RaycastAll(Vector2 point, std::vector<RaycastResult>& out);

    EventSystem() = default;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

private:
    PointerCapture capture_;
    DragTracker drags_;
    PointerRouter router_{capture_, drags_};
};

} // namespace platform
