/*
 * Hands the environment name to the analytics sink once per process, after checking that it is
 * short and made of plain characters.
 */
#include "services/OnlineServicesStarter.h"

#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"
#include "platform/sdk/AnalyticsSink.h"

namespace pellamo {
namespace {
bool& StartedFlag() {
    static platform::ProcessLocal<bool> started;
    return *started;
}

bool UsableEnvironment(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    // Taken as unsigned because std::isalnum is undefined for negative values.
    for (const unsigned char c : name)
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '.') return false;
    return true;
}
} // namespace

bool OnlineServicesStarter::Started() {
    return StartedFlag();
}

void OnlineServicesStarter::Start() {
    if (StartedFlag()) return;
    // Set before the check, so an unusable name also uses up the one start and later starters
    // return at once.
    StartedFlag() = true;
    if (!UsableEnvironment(environment)) {
        platform::Log::Error("OnlineServicesStarter: cannot start the online services: unusable environment name \"" +
                             environment.substr(0, 64) + "\"");
        return;
    }
    platform::AnalyticsSink::SetEnvironment(environment);
    platform::Log::Info("OnlineServicesStarter: online services started (environment " + environment + ")");
}

} // namespace pellamo
