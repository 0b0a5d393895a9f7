/*
 * Appends each sound request to one process-wide list, which PlayedClips exposes and CountOf
 * searches.
 */
#include "handling/ThemeSoundStandIn.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"

namespace pellamo {

namespace {

// The reset hook is registered on first use and once per process, since a reset empties the list
// but leaves `registered` set. The flag is set before registering.
std::vector<ThemeSoundStandIn::Played>& Store() {
    static std::vector<ThemeSoundStandIn::Played> played;
    static bool registered = false;
    if (!registered) {
        registered = true;
        platform::RegisterProcessStateReset([] { Store().clear(); });
    }
    return played;
}

} // namespace

void ThemeSoundStandIn::PlayClip(const std::string& clip, const std::string& themeId, float volume) {
    Store().push_back({clip, themeId, volume});
    platform::Log::Info("MySounds.PlayClip: " + themeId);
}

// Returns the live list, so later PlayClip calls and resets show through the reference.
const std::vector<ThemeSoundStandIn::Played>& ThemeSoundStandIn::PlayedClips() { return Store(); }

int ThemeSoundStandIn::CountOf(const std::string& themeId) {
    const auto& played = Store();
    return static_cast<int>(std::count_if(played.begin(), played.end(),
                                          [&](const Played& p) { return p.themeId == themeId; }));
}

} // namespace pellamo
