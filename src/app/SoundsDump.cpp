#include "app/SoundsDump.h"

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
    if (cursor > journal.size()) cursor = 0; // a new backend started a new journal
    auto played = nlohmann::ordered_json::array();
    for (; cursor < journal.size(); ++cursor) {
        const platform::AudioRecord& r = journal[cursor];
        if (r.music) continue; // the music has its own entry
        played.push_back({{"id", r.label.empty() ? r.clip : r.label}, {"t", Rounded(r.time)}});
    }
    nlohmann::ordered_json music = {{"playing", audio.IsMusicPlaying()}, {"volume", Rounded(audio.MusicVolume())}};
    return {{"ok", true}, {"played", std::move(played)}, {"music", std::move(music)}};
}

} // namespace pellamo
