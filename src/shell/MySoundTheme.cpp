/*
 * Reads a sound theme from JSON and finds its entries by id. A resource of the wrong shape rejects
 * the whole theme, while a bad entry costs only itself.
 */
#include "shell/MySoundTheme.h"

#include "platform/core/Log.h"
#include "platform/io/Resources.h"

namespace pellamo {

// Scans in list order, so a repeated id stays in Sounds but its later entries are never found. The
// pointer refers into Sounds and is invalid once that vector grows or is destroyed.
const MySoundEntry* MySoundTheme::Find(std::string_view id) const {
    for (const MySoundEntry& entry : Sounds)
        if (entry.ID == id) return &entry;
    return nullptr;
}

std::optional<MySoundTheme> MySoundTheme::Load(std::string_view resourcePath) {
    const auto json = platform::Resources::LoadJson(resourcePath);
    if (!json || !json->is_object() || !json->contains("Sounds") || !(*json)["Sounds"].is_array()) {
        platform::Log::Error("MySoundTheme: no sound theme at '" + std::string(resourcePath) + "'");
        return std::nullopt;
    }
    MySoundTheme theme;
    for (const auto& item : (*json)["Sounds"]) {
        if (!item.is_object() || !item.contains("ID") || !item["ID"].is_string()) {
            platform::Log::Error("MySoundTheme: an entry without an id in '" + std::string(resourcePath) +
                                 "' is skipped");
            continue;
        }
        MySoundEntry entry{item["ID"].get<std::string>(), {}};
        const auto clip = item.find("Clip");
        // An absent, empty or non-string "Clip" leaves the clip empty, and the entry is still
        // added so its id can be found.
        if (clip != item.end() && clip->is_string() && !clip->get<std::string>().empty())
            entry.Clip = platform::AudioClip::Load(clip->get<std::string>());
        theme.Sounds.push_back(std::move(entry));
    }
    return theme;
}

} // namespace pellamo
