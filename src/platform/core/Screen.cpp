/*
 * Holds one process-wide window size and dpi, which the setters overwrite and the getters and both
 * y-flips read afresh on each call.
 */
#include "platform/core/Screen.h"

#include "platform/core/ProcessLocal.h"

namespace platform {
namespace {
// These initialisers are also what ResetProcessState() restores, since the reset assigns a fresh
// ScreenState{}.
struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 0.0f;
};
ScreenState& State() {
    static ProcessLocal<ScreenState> state;
    return *state;
}
} // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
float Screen::dpi() {
    return State().dpi;
}

void Screen::SetSize(int width, int height) {
    State().width = width;
    State().height = height;
}

void Screen::SetDpi(float dpi) {
    State().dpi = dpi;
}

// With height 1920, screen y 100 gives world y 1820; WorldToScreen applies the same subtraction,
// so it undoes this while the height stays unchanged.
Vector2 Screen::ScreenToWorld(Vector2 screen) {
    return {screen.x, static_cast<float>(State().height) - screen.y};
}
Vector2 Screen::WorldToScreen(Vector2 world) {
    return {world.x, static_cast<float>(State().height) - world.y};
}

} // namespace platform
