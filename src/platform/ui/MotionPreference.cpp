/*
 * Stores a function pointer and calls it on every query, so answers are never cached; a null
 * source means motion is not reduced.
 */
#include "platform/ui/MotionPreference.h"

#include "platform/core/ProcessLocal.h"

namespace platform {
namespace {

using Source = bool (*)();

Source& Current() {
    static ProcessLocal<Source> source;
    return *source;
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
