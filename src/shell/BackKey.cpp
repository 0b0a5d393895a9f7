#include "shell/BackKey.h"

#include <cstdint>

#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace pellamo {
namespace {
std::function<bool()>& Source() {
    static std::function<bool()> source;
    static const bool registered = [] {
        platform::RegisterProcessStateReset([] { source = nullptr; });
        return true;
    }();
    (void)registered;
    return source;
}

// The frame whose press was taken, plus one (0: none).
uint64_t& ConsumedFrame() {
    static uint64_t frame = 0;
    static const bool registered = [] {
        platform::RegisterProcessStateReset([] { frame = 0; });
        return true;
    }();
    (void)registered;
    return frame;
}
} // namespace

bool BackKey::WentDown() {
    if (ConsumedFrame() == platform::Time::frameCount() + 1) return false;
    return Source() ? Source()() : platform::Input::GetBackKeyDown();
}

void BackKey::Consume() {
    ConsumedFrame() = platform::Time::frameCount() + 1;
}

void BackKey::SetSource(std::function<bool()> source) {
    Source() = std::move(source);
}

} // namespace pellamo
