#pragma once
// RecordingLinkOpener: the test twin of the system link handler. While it lives, LinkOpener
// records the addresses it would open instead of opening them.

#include <string>
#include <vector>

namespace platform {

class RecordingLinkOpener {
public:
    /// Installs itself as LinkOpener's handler; `accept` is what the handler answers.
    explicit RecordingLinkOpener(bool accept = true);
    /// Restores the system handler.
    ~RecordingLinkOpener();
    RecordingLinkOpener(const RecordingLinkOpener&) = delete;
    RecordingLinkOpener& operator=(const RecordingLinkOpener&) = delete;

    /// Addresses handed to the handler, in order.
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

} // namespace platform
