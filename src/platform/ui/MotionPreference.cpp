#include "platform/ui/MotionPreference.h"

#include "platform/core/ProcessState.h"

namespace platform {
namespace {

using Source = bool (*)();

Source& Current() {
    static Source source = nullptr;
    static const bool registered = [] {
        RegisterProcessStateReset([] { Current() = nullptr; });
        return true;
    }();
    (void)registered;
    return source;
}

} // namespace

void MotionPreference::SetSource(bool (*reduced)()) {
    Current() = reduced;
}

bool MotionPreference::Reduced() {
    const Source source = Current();
    return source != nullptr && source();
}

} // namespace platform
