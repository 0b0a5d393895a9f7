#pragma once
// MyMusic: the background music of the whole run. The first instance becomes `instance`, survives
// scene switches and starts the track "Music/Music" `firstPlayDelay` seconds after it was
// created; a copy in a scene entered again removes its own object. The track plays on the
// component's own audio source (looping and streaming come from the scene data) and follows the
// settings "MusicOn" and "MusicVolume".

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace platform {
class AudioSource;
}

namespace pellamo {

class MyMusic : public platform::Component {
public:
    /// The music resource and its credits text.
    static constexpr const char* kMusicResource = "Music/Music";
    static constexpr const char* kInfoResource = "Music/CCInfo";

    /// The live component, or null.
    static MyMusic* instance();

    /// Seconds from creation to the first play.
    float firstPlayDelay = 3.0f;
    /// The track, loaded at the first play.
    platform::AudioClip music;
    /// The credits text of the track ("" until loaded or when missing).
    std::string musicInfo;

    /// Applies "MusicOn": stops the music when the setting is off or the music already plays,
    /// otherwise sets the volume from MusicValue and plays. Call after every change of "MusicOn".
    void MusicOnOff();
    /// "MusicVolume" as a fraction 0..1 (0.5 when there is no music component).
    static float MusicValue();
    /// Stores `value` in "MusicVolume" and sets the live volume through VolumeCurve.
    static void SetMusicValue(float value);
    /// The source's mute flag (true when there is no music component).
    static bool Mute();
    /// Sets the source's mute flag (nothing without a music component).
    static void SetMute(bool mute);
    /// The credits text of the music.
    const std::string& GetCCInfo() const { return musicInfo; }
    /// True unless the credits text, trimmed, is exactly "*".
    bool IsCreativeCommons() const;

    /// The source volume for a setting `value` in 0..1: value^2.2 × 0.99 + 0.01, so 0 stays
    /// faintly audible and 1 is full.
    static float VolumeCurve(float value);
    /// Loads the track again when its first play found no file (the browser build fetches it
    /// after the first menu); nothing before the first play or once the track is loaded.
    void RetryMissingTrack();
    /// The source the music plays on (the component's own, taken at creation; may be null).
    platform::AudioSource* source() const;

protected:
    void Awake() override;

private:
    void FirstPlay();
    bool firstPlayDone_ = false;
};

} // namespace pellamo
