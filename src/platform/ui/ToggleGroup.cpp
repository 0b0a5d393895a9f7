/*
 * Holds references to member toggles and, when one reports turning on, switches the others off
 * through SetIsOn, which raises their events.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace platform {

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    for (const auto& t : toggles_)
        if (t.Get() == &toggle) return;
    toggles_.emplace_back(&toggle);
}

// Also sweeps out references whose toggle is gone.
void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    const auto members = toggles_; // turning others off may unregister them
    for (const auto& t : members)
        if (t && t.Get() != &toggle) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

// Searches in the order of registration, skipping references to destroyed toggles.
Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& t : toggles_)
        if (t && t->isOn()) return t.Get();
    return nullptr;
}

} // namespace platform
