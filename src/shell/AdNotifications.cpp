#include "shell/AdNotifications.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"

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
    Store().push_back(value);
    platform::Log::Info("AdMan.Notify(" + std::to_string(value) + ")");
}

const std::vector<int>& AdNotifications::Posted() { return Store(); }

} // namespace pellamo
