/*
 * Holds one replaceable handler and passes each dropped path straight to it, logging the path
 * first and a warning when no handler is set.
 */
#include "platform/input/FileDrop.h"

#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"

namespace platform {
namespace {

FileDrop::Handler& CurrentHandler() {
    static ProcessLocal<FileDrop::Handler> handler;
    return *handler;
}

} // namespace

// There is a single slot, so a new handler replaces the previous one.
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
