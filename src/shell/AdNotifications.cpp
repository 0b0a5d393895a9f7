/*
 * Keeps a per-process list of posted values and forwards each one to AdMan, recording it before
 * the ad schedule sees it.
 */
#include "shell/AdNotifications.h"

#include "platform/core/ProcessLocal.h"
#include "services/AdMan.h"

namespace pellamo {
namespace {
std::vector<int>& Store() {
    static platform::ProcessLocal<std::vector<int>> posted;
    return *posted;
}
} // namespace

void AdNotifications::Notify(int value) {
    Store().push_back(value);
    AdMan::Notify(static_cast<AdNotification>(value));
}

const std::vector<int>& AdNotifications::Posted() {
    return Store();
}

} // namespace pellamo
