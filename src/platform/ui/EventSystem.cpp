/*
 * Feeds one frame's pointer and keyboard input to the UI. Pointer events are routed before the
 * focused field is looked up, so a focus change made by a pointer handler already counts for that
 * frame's typing. The queries by pointer id read the state held in capture_, which the router
 * shares.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/ProcessLocal.h"
#include "platform/core/ProcessLocal.h"
#include "platform/input/Input.h"
#include "platform/ui/GraphicHitTester.h"
#include "platform/ui/InputField.h"

#include <SDL.h>

namespace platform {
namespace {

std::unique_ptr<EventSystem>& Instance() {
    static ProcessLocal<std::unique_ptr<EventSystem>> instance;
    return *instance;
}

} // namespace

EventSystem& EventSystem::Get() {
    auto& instance = Instance();
    // Built on demand, so after a reset empties the slot the next call makes a fresh dispatcher.
    if (!instance) instance = std::make_unique<EventSystem>();
    return *instance;
}

void EventSystem::Install(Engine& engine) {
    engine.SetInputPhase([] {
        // Looks the instance up every frame instead of capturing it, so the installed phase never
        // holds a replaced dispatcher.
        Get().Process(Input::pointerEvents());
        DeliverKeyboard();
    });
}

void EventSystem::Process(const std::vector<PointerInput>& events) {
    // Copied: a handler may feed Input while we deliver.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is the point
    const std::vector<PointerInput> batch = events;
    for (const auto& input : batch) router_.Route(input);
}

void EventSystem::DeliverKeyboard() {
    InputField* field = InputField::Focused();
    // The on-screen keyboard shows exactly while a field takes typing.
    if (SDL_WasInit(SDL_INIT_VIDEO) && (field != nullptr) != (SDL_IsTextInputActive() == SDL_TRUE)) {
        // Reached only when SDL's text input state and the focus disagree, so SDL is not called
        // every frame.
        if (field) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
    if (!field) return;
    // Text goes first, then Backspace, then Enter, whatever order the keys arrived in within the
    // frame.
    if (!Input::inputString().empty()) field->AppendText(Input::inputString());
    if (Input::GetKeyDown(SDLK_BACKSPACE)) field->Backspace();
    if (Input::GetKeyDown(SDLK_RETURN) || Input::GetKeyDown(SDLK_KP_ENTER)) field->Submit();
}

const PointerEventData* EventSystem::GetPointerData(int id) const {
    const PointerState* state = capture_.Find(id);
    // Points into the tracked state, not at a copy.
    return state ? &state->data : nullptr;
}

bool EventSystem::IsPointerOverElement(int id) const {
    const PointerState* state = capture_.Find(id);
    return state && state->data.pointerCurrentRaycast;
}

bool EventSystem::IsDragging(int id) const {
    const PointerState* state = capture_.Find(id);
    return state && state->data.dragging;
}

void EventSystem::RaycastAll(Vector2 point, std::vector<RaycastResult>& out) {
    GraphicHitTester::RaycastAll(point, out);
}

} // namespace platform
