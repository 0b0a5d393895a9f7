/*
 * Appends each posted number to a list kept until the process-state reset, then casts it to the
 * schedule's enum and forwards it.
 */
#include "shell/AdNotifications.h"

#include "platform/core/ProcessState.h"
#include "services/AdMan.h"

namespace pellamo {
namespace {
std::vector<int>& Store() {
    static std::vector<int> posted;
    static const bool registered = [] {
        platform::RegisterProcessStateReset([] { posted.clear(); });
        return true;
    }();
    (void)registered;
    return posted;
}
} // namespace

void AdNotifications::Notify(int value) {
    // Recorded first, so the list already holds the value while AdMan handles it.
    Store().push_back(value);
    AdMan::Notify(static_cast<AdNotification>(value));
}

const std::vector<int>& AdNotifications::Posted() {
    return Store();
}

} // namespace pellamo
