#include "platform/ui/EventSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/ProcessState.h"
#include "platform/input/Input.h"
#include "platform/ui/GraphicHitTester.h"

namespace platform {
namespace {

std::unique_ptr<EventSystem>& Instance() {
    static std::unique_ptr<EventSystem> instance;
    return instance;
}

} // namespace

EventSystem& EventSystem::Get() {
    auto& instance = Instance();
    if (!instance) {
        static bool registered = false;
        if (!registered) {
            registered = true;
            RegisterProcessStateReset([] { Instance().reset(); });
        }
        instance = std::make_unique<EventSystem>();
    }
    return *instance;
}

void EventSystem::Install(Engine& engine) {
    engine.SetInputPhase([] { Get().Process(Input::pointerEvents()); });
}

void EventSystem::Process(const std::vector<PointerInput>& events) {
    // Copied: a handler may feed Input while we deliver.
    const std::vector<PointerInput> batch = events;
    for (const auto& input : batch) router_.Route(input);
}

const PointerEventData* EventSystem::GetPointerData(int id) const {
    const PointerState* state = capture_.Find(id);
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

void EventSystem::RaycastAll(Vector2 point, std::vector<RaycastResult>& out) { GraphicHitTester::RaycastAll(point, out); }

} // namespace platform
