/*
 * Stores one process-wide handler and passes each delivered path to it, or logs a warning when
 * none is set.
 */
#include "platform/input/FileDrop.h"

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"

namespace platform {
namespace {

FileDrop::Handler& CurrentHandler() {
    static FileDrop::Handler handler;
    static const bool registered = [] {
        // A process reset empties the handler, so one set earlier hears no drops delivered after
        // the reset.
        RegisterProcessStateReset([] { CurrentHandler() = nullptr; });
        return true;
    }();
    (void)registered;
    return handler;
}

} // namespace

void FileDrop::SetHandler(Handler handler) {
    CurrentHandler() = std::move(handler);
}

void FileDrop::Deliver(const std::string& path) {
    Log::Info("File dropped: " + path);
    // Copied first: the handler may replace itself.
    if (Handler handler = CurrentHandler()) handler(path);
    else Log::Warning("FileDrop: nobody takes dropped files; ignored");
}

} // namespace platform
