#include "shell/NameTagsOnFirstVisit.h"

#include "platform/core/Log.h"
#include "platform/io/Prefs.h"
#include "shell/ButtonNameTag.h"

namespace pellamo {

void NameTagsOnFirstVisit::Start() {
    if (prefKey.empty()) {
        platform::Log::Error("NameTagsOnFirstVisit: no preference key; the names are not shown");
        return;
    }
    if (platform::Prefs::GetInt(prefKey, 0) != 0) return;
    for (const auto& tag : tags)
        if (tag) tag->Show(seconds);
    // Remembered as soon as they show: a player who leaves at once has still seen them.
    platform::Prefs::SetInt(prefKey, 1);
    platform::Prefs::Save();
}

} // namespace pellamo
