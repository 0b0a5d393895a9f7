/*
 * Answers from a replaceable function when one is set, and from the platform input otherwise.
 */
#include "shell/BackKey.h"

#include "platform/core/ProcessState.h"
#include "platform/input/Input.h"

namespace pellamo {
namespace {
std::function<bool()>& Source() {
    static std::function<bool()> source;
    // A static initialiser runs once, so the reset that empties source is registered on the first
    // call only.
    static const bool registered = [] {
        platform::RegisterProcessStateReset([] { source = nullptr; });
        return true;
    }();
    (void)registered;
    return source;
}
} // namespace

bool BackKey::WentDown() {
    return Source() ? Source()() : platform::Input::GetBackKeyDown();
}

void BackKey::SetSource(std::function<bool()> source) {
    Source() = std::move(source);
}

} // namespace pellamo
