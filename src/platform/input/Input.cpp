/*
 * Turns queued raw events into one snapshot per frame. The Inject functions only append to a
 * pending list, converting screen positions as they do so. BeginFrame clears what lasted a single
 * frame, applies the list in order and then publishes the touches; the readers return that result
 * until the next BeginFrame. The pointer event list is built alongside the button and touch state,
 * so events that change nothing, such as a repeated press, are left out of both.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <limits>

#include "platform/core/ProcessLocal.h"
#include "platform/core/Screen.h"

namespace platform {
namespace {

enum class RawKind { Pointer, Wheel, Key, Text, Pinch };

// One struct serves every kind of event, and kind tells which fields count. Wheel and pinch travel
// in pointer; a pinch uses only scrollDelta.x.
struct RawEvent {
    RawKind kind = RawKind::Pointer;
    PointerInput pointer;
    SDL_Keycode key = SDLK_UNKNOWN;
    bool down = false;
    std::string text;
};

// A slot lives from the finger's down until the start of the frame after it ended.
struct TouchSlot {
    Touch touch;
    Vector2 previous; ///< position at the start of the frame
};

constexpr float kUnknown = std::numeric_limits<float>::infinity();

// Slots, held buttons, held keys and the mouse position carry over between frames; presses,
// releases, scroll, pinch, text and pointer events are emptied at each frame start.
struct InputState {
    std::vector<RawEvent> pending;
    std::vector<TouchSlot> slots;
    std::vector<Touch> touches;
    std::vector<int> ignoredFingers; ///< fingers refused while multi-touch is off
    Vector2 mousePosition{kUnknown, kUnknown};
    // Indexed by the numeric value of PointerButton, so that value must stay within 0 to 2 here
    // and in the two arrays below.
    bool held[3] = {false, false, false};
    bool pressed[3] = {false, false, false};
    bool released[3] = {false, false, false};
    Vector2 scroll;
    float pinch = 0.0f;
    std::vector<SDL_Keycode> keysHeld;
    std::vector<SDL_Keycode> keysDown;
    std::string text;
    std::vector<PointerInput> pointerEvents;
    bool mousePresent = true;
    bool multiTouch = true;
};

InputState& State() {
    static ProcessLocal<InputState> state;
    return *state;
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The result points into the slots vector, so adding or erasing a slot invalidates it.
TouchSlot* FindSlot(int finger) {
    for (auto& slot : State().slots)
        if (slot.touch.fingerId == finger) return &slot;
    return nullptr;
}

void QueuePointer(const PointerInput& p) {
    auto& queue = State().pointerEvents;
    // Many motion events arrive per frame; only the latest position of a run of moves matters.
    if (p.phase == PointerPhase::Move && !queue.empty() && queue.back().phase == PointerPhase::Move &&
        queue.back().id == p.id) {
        // Moves of one pointer to x 10, 12 and 15 in a row leave a single event at 15. A press or
        // another pointer's event in between ends the run, which keeps the order around clicks
        // intact.
        queue.back().position = p.position;
        return;
    }
    queue.push_back(p);
}

void ApplyMouse(const PointerInput& p) {
    auto& s = State();
    const int b = static_cast<int>(p.button);
    // The position is taken even from an event that is then dropped as a repeat.
    s.mousePosition = p.position;
    if (p.phase == PointerPhase::Down) {
        if (s.held[b]) return; // a repeated press changes nothing
        // A press and release within one frame leave pressed and released both true and held
        // false, so a quick click is not lost.
        s.held[b] = s.pressed[b] = true;
    } else if (p.phase == PointerPhase::Up || p.phase == PointerPhase::Cancel) {
        // A release without a known press is dropped, so released is never reported for a button
        // that was not held.
        if (!s.held[b]) return;
        s.held[b] = false;
        s.released[b] = true;
    }
    QueuePointer(p);
}

// Taken by value, because the phase and button may be rewritten before the event is queued.
void ApplyTouch(PointerInput p) {
    auto& s = State();
    TouchSlot* slot = FindSlot(p.id);
    if (p.phase == PointerPhase::Down) {
        if (slot) {
            p.phase = PointerPhase::Move; // a repeated down of a known finger is only a move
        } else if (!s.multiTouch && !s.slots.empty()) {
            if (!Contains(s.ignoredFingers, p.id)) s.ignoredFingers.push_back(p.id);
            return;
        } else {
            // The previous position starts at the point of contact.
            s.slots.push_back({{p.id, TouchPhase::Began, p.position, {}}, p.position});
            p.button = PointerButton::Left;
            QueuePointer(p);
            return;
        }
    }
    if (!slot) {
        if (p.phase == PointerPhase::Up || p.phase == PointerPhase::Cancel) std::erase(s.ignoredFingers, p.id);
        return; // a finger we never saw go down, or one refused
    }
    slot->touch.position = p.position;
    // The slot stays in the list so that touches() can still report the ended finger this frame;
    // ForgetLastFrame removes it.
    if (p.phase == PointerPhase::Up) slot->touch.phase = TouchPhase::Ended;
    if (p.phase == PointerPhase::Cancel) slot->touch.phase = TouchPhase::Canceled;
    p.button = PointerButton::Left;
    QueuePointer(p);
}

// A repeated down of a held key adds nothing, so key repeat does not count as a new press. A key
// tapped within one frame stays in keysDown although it is no longer held.
void ApplyKey(SDL_Keycode key, bool down) {
    auto& s = State();
    const bool wasHeld = std::find(s.keysHeld.begin(), s.keysHeld.end(), key) != s.keysHeld.end();
    if (down && !wasHeld) {
        s.keysHeld.push_back(key);
        s.keysDown.push_back(key);
    } else if (!down) {
        std::erase(s.keysHeld, key);
    }
}

void Apply(const RawEvent& e) {
    auto& s = State();
    switch (e.kind) {
    case RawKind::Pointer:
        if (e.pointer.id == kMousePointerId) ApplyMouse(e.pointer);
        else ApplyTouch(e.pointer);
        break;
    case RawKind::Wheel:
        s.scroll += e.pointer.scrollDelta;
        s.mousePosition = e.pointer.position;
        // A scroll event at the back of the queue also ends a run of moves, so a later move is not
        // merged into one from before the wheel.
        s.pointerEvents.push_back(e.pointer);
        break;
    case RawKind::Key: ApplyKey(e.key, e.down); break;
    case RawKind::Text: s.text += e.text; break;
    case RawKind::Pinch: s.pinch += e.pointer.scrollDelta.x; break;
    }
}

// Must run before the new events are applied, since it fixes the positions that this frame's
// movement is measured from.
void ForgetLastFrame() {
    auto& s = State();
    std::erase_if(s.slots, [](const TouchSlot& slot) {
        return slot.touch.phase == TouchPhase::Ended || slot.touch.phase == TouchPhase::Canceled;
    });
    for (auto& slot : s.slots) {
        slot.previous = slot.touch.position;
        // Stationary is the starting assumption; PublishTouches raises it to Moved when the
        // position has changed.
        slot.touch.phase = TouchPhase::Stationary;
    }
    for (int b = 0; b < 3; ++b) s.pressed[b] = s.released[b] = false;
    s.scroll = {};
    s.pinch = 0.0f;
    s.keysDown.clear();
    s.text.clear();
    s.pointerEvents.clear();
}

void PublishTouches() {
    auto& s = State();
    s.touches.clear();
    for (auto& slot : s.slots) {
        Touch& t = slot.touch;
        // The movement spans the whole frame: from x 100 through 110 to 125 gives 25. A finger
        // that moves away and back to the same point gives 0 and stays Stationary, and one that
        // went down this frame reports 0 however far it has moved since.
        t.deltaPosition = t.phase == TouchPhase::Began ? Vector2{} : t.position - slot.previous;
        if (t.phase == TouchPhase::Stationary && (t.deltaPosition.x != 0.0f || t.deltaPosition.y != 0.0f))
            t.phase = TouchPhase::Moved;
        s.touches.push_back(t);
    }
}

} // namespace

const std::vector<Touch>& Input::touches() {
    return State().touches;
}
float Input::pinchDelta() {
    return State().pinch;
}
int Input::touchCount() {
    return static_cast<int>(State().touches.size());
}
const Touch& Input::GetTouch(int index) {
    // The checked access throws std::out_of_range for a bad index; a negative one becomes a huge
    // size_t and throws as well.
    return State().touches.at(static_cast<size_t>(index));
}
Vector2 Input::mousePosition() {
    return State().mousePosition;
}
bool Input::GetMouseButton(PointerButton button) {
    return State().held[static_cast<int>(button)];
}
bool Input::GetMouseButtonDown(PointerButton button) {
    return State().pressed[static_cast<int>(button)];
}
bool Input::GetMouseButtonUp(PointerButton button) {
    return State().released[static_cast<int>(button)];
}
Vector2 Input::mouseScrollDelta() {
    return State().scroll;
}
const std::string& Input::inputString() {
    return State().text;
}
const std::vector<PointerInput>& Input::pointerEvents() {
    return State().pointerEvents;
}
bool Input::mousePresent() {
    return State().mousePresent;
}
bool Input::multiTouchEnabled() {
    return State().multiTouch;
}

bool Input::GetKeyDown(SDL_Keycode key) {
    const auto& down = State().keysDown;
    return std::find(down.begin(), down.end(), key) != down.end();
}

bool Input::GetKey(SDL_Keycode key) {
    const auto& held = State().keysHeld;
    return std::find(held.begin(), held.end(), key) != held.end();
}

bool Input::GetBackKeyDown() {
    return GetKeyDown(SDLK_ESCAPE) || GetKeyDown(SDLK_AC_BACK);
}

void Input::SetMousePresent(bool present) {
    State().mousePresent = present;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    // Switching off does not drop fingers already tracked; it only refuses further ones while a
    // slot is occupied.
    State().multiTouch = enabled;
}

void Input::InjectPointer(int id, PointerPhase phase, Vector2 screen, PointerButton button) {
    RawEvent e;
    // Converted when queued, not when applied, so a window size recorded in between does not shift
    // this event.
    e.pointer = {id, phase, Screen::ScreenToWorld(screen), button, {}};
    State().pending.push_back(std::move(e));
}

void Input::InjectWheel(Vector2 screen, Vector2 delta) {
    RawEvent e;
    e.kind = RawKind::Wheel;
    e.pointer = {kMousePointerId, PointerPhase::Scroll, Screen::ScreenToWorld(screen), PointerButton::Left, delta};
    State().pending.push_back(std::move(e));
}

void Input::InjectPinch(float spread) {
    RawEvent e;
    e.kind = RawKind::Pinch;
    e.pointer.scrollDelta = {spread, 0.0f};
    State().pending.push_back(std::move(e));
}

void Input::InjectKey(SDL_Keycode key, bool down) {
    RawEvent e;
    e.kind = RawKind::Key;
    e.key = key;
    e.down = down;
    State().pending.push_back(std::move(e));
}

void Input::InjectText(std::string_view utf8) {
    RawEvent e;
    e.kind = RawKind::Text;
    // Copied, because the caller's buffer may be gone or reused by the time BeginFrame reads the
    // queue.
    e.text = std::string(utf8);
    State().pending.push_back(std::move(e));
}

void Input::BeginFrame() {
    ForgetLastFrame();
    auto events = std::move(State().pending);
    // A moved-from vector has an unspecified content, so it is emptied explicitly; otherwise old
    // events could be applied again.
    State().pending.clear();
    for (const auto& e : events) Apply(e);
    // Comes last, so the deltas and phases reflect the final position of each finger.
    PublishTouches();
}

} // namespace platform
