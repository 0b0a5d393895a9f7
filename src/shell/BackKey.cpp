/*
 * Answers Back from a replaceable source or the input state, unless this frame's press was already
 * taken.
 */
#include "shell/BackKey.h"

#include <cstdint>

#include "platform/core/ProcessLocal.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace pellamo {
namespace {
std::function<bool()>& Source() {
    static platform::ProcessLocal<std::function<bool()>> source;
    return *source;
}

// The frame whose press was taken, plus one (0: none).
uint64_t& ConsumedFrame() {
    static platform::ProcessLocal<uint64_t> frame;
    return *frame;
}
} // namespace

bool BackKey::WentDown() {
    if (ConsumedFrame() == platform::Time::frameCount() + 1) return false;
    return Source() ? Source()() : platform::Input::GetBackKeyDown();
}

void BackKey::Consume() {
    // Taken in frame 7, this stores 8, which matches only while the count is 7, so the mark lapses
    // by itself next frame.
    ConsumedFrame() = platform::Time::frameCount() + 1;
}

void BackKey::SetSource(std::function<bool()> source) {
    Source() = std::move(source);
}

} // namespace pellamo
