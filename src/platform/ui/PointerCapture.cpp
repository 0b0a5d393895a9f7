/*
 * Keeps one state per pointer id in a map, created by Acquire and dropped by Release, while Find
 * only looks.
 */
#include "platform/ui/PointerCapture.h"

namespace platform {

PointerState& PointerCapture::Acquire(int id) {
    // An existing state is returned untouched, so a press in progress survives repeated calls.
    auto [it, created] = states_.try_emplace(id);
    if (created) it->second.data.pointerId = id;
    return it->second;
}

PointerState* PointerCapture::Find(int id) {
    auto it = states_.find(id);
    return it == states_.end() ? nullptr : &it->second;
}

const PointerState* PointerCapture::Find(int id) const {
    auto it = states_.find(id);
    return it == states_.end() ? nullptr : &it->second;
}

void PointerCapture::Release(int id) {
    // An unknown id is ignored; references to the erased state become invalid.
    states_.erase(id);
}

std::vector<int> PointerCapture::ids() const {
    std::vector<int> out;
    for (const auto& [id, state] : states_) out.push_back(id);
    return out;
}

} // namespace platform
