#include "app/SoundsDump.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"

namespace pellamo {
namespace {
double Rounded(double v) {
    return std::round(v * 1e4) / 1e4;
}
} // namespace

nlohmann::ordered_json SoundsDump::Build(std::size_t& cursor) {
    const auto& audio = platform::Audio::Get();
    const auto& journal = audio.Journal();
    const std::size_t end = audio.JournalCount();
    const std::size_t first = end - journal.size(); // lines before it gave way
    if (cursor > end) cursor = 0;                   // a new backend started a new journal
    cursor = std::max(cursor, first);
    auto played = nlohmann::ordered_json::array();
    for (; cursor < end; ++cursor) {
        const platform::AudioRecord& r = journal[cursor - first];
        if (r.music) continue; // the music has its own entry
        played.push_back({{"id", r.label.empty() ? r.clip : r.label}, {"t", Rounded(r.time)}});
    }
    nlohmann::ordered_json music = {{"playing", audio.IsMusicPlaying()}, {"volume", Rounded(audio.MusicVolume())}};
    return {{"ok", true}, {"played", std::move(played)}, {"music", std::move(music)}};
}

} // namespace pellamo
