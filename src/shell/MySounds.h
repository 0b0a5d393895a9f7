#pragma once
// MySounds: the theme sounds of the whole run. Effects are played by their theme id ("GoHomeSound")
// or as a given clip; each plays on its own short-lived player, so overlapping effects all sound.
// One instance lives for the run: the first created becomes `Instance` and survives scene
// switches; a copy in a scene entered again removes its own object.

#include <optional>
#include <set>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "shell/MySoundTheme.h"

namespace pellamo {

class MySounds : public platform::Component {
public:
    /// The live component, or null before one was created (or after it went away).
    static MySounds* Instance();

    /// Plays the theme sound `themeSoundId` at `Volume`; answers its length in seconds, or 0 when
    /// nothing played ("none", an id the theme lacks, an entry without a clip, no instance).
    static float PlayClip(const std::string& themeSoundId);
    /// Plays `clip` at `volume`; an empty clip plays the theme sound of `themeSoundId` instead (at
    /// the theme's volume). A given clip with an id is logged as an error (this game expects
    /// theme sounds) and still plays. Answers the length played, or 0.
    static float PlayClip(const platform::AudioClip& clip, const std::string& themeSoundId, float volume);
    /// The same for a clip named by its resource path ("" for none), loaded on first use.
    static float PlayClip(const std::string& clipResource, const std::string& themeSoundId, float volume);
    /// The theme's clip for `themeSoundId`; empty when there is none.
    platform::AudioClip GetSoundClip(const std::string& themeSoundId) const;

    /// The volume of every theme sound, 0..1 (default 0.5).
    float Volume() const { return volume_; }
    /// Sets the volume, clamped to [0, 1].
    void SetVolume(float v);
    /// The theme in use (none until set).
    const std::optional<MySoundTheme>& CurrentTheme() const { return currentTheme_; }
    /// Sets the theme (scene data).
    void SetCurrentTheme(std::optional<MySoundTheme> theme) { currentTheme_ = std::move(theme); }

    /// The one-shot player: a temporary object "PlayClip: {clip name}" plays `clip` once at
    /// `volume` and removes itself after the clip's length. Answers the length (0 for no clip).
    // NOLINTNEXTLINE(bugprone-reserved-identifier): the sound system's own name; a member clashes with nothing
    static float _PlayClip(const platform::AudioClip& clip, float volume);

protected:
    void Awake() override;

private:
    float PlayTheme(const std::string& themeSoundId);
    static float PlayLabelled(const platform::AudioClip& clip, float volume, const std::string& label);

    std::optional<MySoundTheme> currentTheme_;
    float volume_ = 0.5f;
    std::set<std::string> warnedIds_; ///< ids whose missing clip was already reported
};

} // namespace pellamo
