/*
 * Plays sound effects by theme id or as given clips, through one shared component that survives
 * scene switches. The static PlayClip overloads narrow a resource path to a clip, and an empty
 * clip to a theme id, which PlayTheme looks up in the current theme. Every route that plays
 * something ends in PlayLabelled, where the player's sound switch is applied. Calls that play
 * nothing return 0.
 */
#include "shell/MySounds.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/ProcessLocal.h"
#include "shell/MyUtils.h"

namespace pellamo {
namespace {
platform::Ref<MySounds>& Shared() {
    static platform::ProcessLocal<platform::Ref<MySounds>> instance;
    return *instance;
}
} // namespace

MySounds* MySounds::Instance() {
    return Shared().Get();
}

void MySounds::Awake() {
    if (Shared() && Shared().Get() != this) {
        platform::Node::Destroy(&node()); // the copy of a scene entered again
        return;
    }
    Shared() = this;
    node().DontDestroyOnLoad();
}

void MySounds::SetVolume(float v) {
    // The volume is read when a theme sound starts, so a change applies to the sounds played after
    // it.
    volume_ = std::clamp(v, 0.0f, 1.0f);
}

float MySounds::PlayClip(const std::string& themeSoundId) {
    MySounds* sounds = Instance();
    if (!sounds || !sounds->currentTheme_) {
        platform::Log::Error("MySounds is not initialized or current theme is not set!");
        return 0.0f;
    }
    return sounds->PlayTheme(themeSoundId);
}

float MySounds::PlayTheme(const std::string& themeSoundId) {
    // Tested before the lookup, so "none" is a silent choice and logs no error. The caller must
    // have checked that a theme is set, since it is dereferenced next.
    if (themeSoundId == "none") return 0.0f;
    const MySoundEntry* entry = currentTheme_->Find(themeSoundId);
    if (!entry) {
        platform::Log::Error("Sound '" + themeSoundId + "' does not exist in the current theme.");
        return 0.0f;
    }
    if (entry->Clip.empty()) {
        // Once per id: a theme file that failed to load is reported at load and here, not every play.
        if (warnedIds_.insert(themeSoundId).second)
            platform::Log::Warning("Sound '" + themeSoundId + "' exists but has no audio clip assigned.");
        return 0.0f;
    }
    return PlayLabelled(entry->Clip, volume_, themeSoundId);
}

float MySounds::PlayClip(const platform::AudioClip& clip, const std::string& themeSoundId, float volume) {
    // `volume` is dropped on this path: the theme sound plays at volume_, even if the caller
    // passed 1.
    if (clip.empty()) return PlayClip(themeSoundId);
    if (!themeSoundId.empty())
        platform::Log::Error("MySounds.PlayClip: clip '" + clip.name + "' given for theme sound '" + themeSoundId +
                             "'");
    return PlayLabelled(clip, volume, themeSoundId);
}

float MySounds::PlayClip(const std::string& clipResource, const std::string& themeSoundId, float volume) {
    if (clipResource.empty()) return PlayClip(themeSoundId);
    // If the loaded clip is empty, the clip overload falls back to the theme sound.
    return PlayClip(platform::AudioClip::Load(clipResource), themeSoundId, volume);
}

platform::AudioClip MySounds::GetSoundClip(const std::string& themeSoundId) const {
    if (!currentTheme_) return {};
    const MySoundEntry* entry = currentTheme_->Find(themeSoundId);
    return entry ? entry->Clip : platform::AudioClip{};
}

float MySounds::_PlayClip(const platform::AudioClip& clip, float volume) {
    return PlayLabelled(clip, volume, "");
}

float MySounds::PlayLabelled(const platform::AudioClip& clip, float volume, const std::string& label) {
    if (clip.empty()) return 0.0f;
    // The player's sound switch ("Sound", 1 unless switched off in the settings) scales every effect.
    const float global = MyUtils::GlobalVolume();
    // At or below 0.01 the switch counts as off and no player is created. Otherwise the two
    // volumes multiply: 0.5 with a global 1 plays at 0.5.
    if (global <= 0.01f) return 0.0f;
    MyUtils::StartOneShot(clip, volume * global, false, label);
    return static_cast<float>(clip.length);
}

} // namespace pellamo
