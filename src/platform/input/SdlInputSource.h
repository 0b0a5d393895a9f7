#pragma once
// SdlInputSource: turns SDL events into Input's raw events, window size changes into Screen,
// and app lifecycle events (background/foreground, low memory, focus, terminating, quit) into
// the engine's broadcasts. Touches keep a small finger index (the lowest free one, as on
// Android); SDL's mouse events that it synthesises from touches are dropped, so a touch never
// also counts as the mouse.

#include <SDL_events.h>

namespace platform {

class Engine;

class SdlInputSource {
public:
    /// Installs the platform-events phase: with `pollSdl`, drain SDL's queue through Translate;
    /// then Input::BeginFrame. Tests pass false and inject input directly.
    static void Install(Engine& engine, bool pollSdl);
    /// Drains SDL's event queue through Translate.
    static void PollEvents();
    /// Handles one SDL event; answers false when it was not an input or lifecycle event.
    static bool Translate(const SDL_Event& event);

private:
    static bool TranslateWindowEvent(const SDL_WindowEvent& event);
    static bool TranslateFinger(const SDL_TouchFingerEvent& event);
    static bool IsTrackpad(SDL_TouchID device);
};

} // namespace platform
