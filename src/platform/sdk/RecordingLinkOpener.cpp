/*
 * Installs a recording handler for its own lifetime; the lambda holds this, so the destructor must
 * remove it.
 */
#include "platform/sdk/RecordingLinkOpener.h"

#include "platform/sdk/LinkOpener.h"

namespace platform {

RecordingLinkOpener::RecordingLinkOpener(bool accept) {
    LinkOpener::SetHandler([this, accept](const std::string& url) {
        opened_.push_back(url);
        return accept;
    });
}

RecordingLinkOpener::~RecordingLinkOpener() {
    LinkOpener::SetHandler(nullptr);
}

} // namespace platform
